// The backups of a diary without a window: which files count as backups
// (only the save's exact names), what a backup's summary says (damaged,
// empty, other versions included), the scanner, the restores of a day and of
// the whole diary, and which parts of a day differ.

#include "backups/BackupFiles.h"
#include "backups/BackupScanner.h"
#include "backups/BackupSummary.h"
#include "backups/DayComparison.h"
#include "backups/DayRestore.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "tests/support/AnyVersionFile.h"
#include "tests/support/PipeWatchdog.h"
#include "tests/support/WriteFaults.h"
#include "utils/mwFileUtils.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

TDay &addDay(TDiary &aDiary, QDate aDate) {
    aDiary.fDB.push_back(std::make_unique<TDay>(FromQDate(aDate) + 0.25));
    return *aDiary.fDB.back();
}

// Two filled days out of date order and an empty one.
TDiary sampleDiary() {
    TDiary diary;
    addDay(diary, QDate(2026, 3, 10)).fThoughts = "tenth";
    addDay(diary, QDate(2026, 3, 1)).fBreakfast = "first";
    addDay(diary, QDate(2026, 3, 12)); // empty
    return diary;
}

QByteArray bytesOf(const TDiary &aDiary) {
    return DiaryFile(aDiary, 10);
}

} // namespace

class TestBackupFiles : public QObject {
    Q_OBJECT

private slots:
    void init() { fDir = std::make_unique<QTemporaryDir>(); }

    void exactBackupNamesOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        QTest::newRow("a backup") << "2026-03-12--Diary.Maplewick" << QDate(2026, 3, 12);
        QTest::newRow("a year before 1000") << "999-01-09--Diary.Maplewick" << QDate(999, 1, 9);
        QTest::newRow("the diary itself") << "Diary.Maplewick" << QDate();
        QTest::newRow("month without its zero") << "2026-3-12--Diary.Maplewick" << QDate();
        QTest::newRow("year with a zero") << "02026-03-12--Diary.Maplewick" << QDate();
        QTest::newRow("the last day a calendar shows")
            << "9999-12-31--Diary.Maplewick" << QDate(9999, 12, 31);
        QTest::newRow("a year beyond the calendars") << "10000-01-01--Diary.Maplewick" << QDate();
        QTest::newRow("a year far beyond the calendars") << "99999-01-01--Diary.Maplewick" << QDate();
        QTest::newRow("a year past every number") << "99999999999-01-01--Diary.Maplewick" << QDate();
        QTest::newRow("no such date") << "2026-02-30--Diary.Maplewick" << QDate();
        QTest::newRow("month 13") << "2026-13-01--Diary.Maplewick" << QDate();
        QTest::newRow("other case") << "2026-03-12--diary.Maplewick" << QDate();
        QTest::newRow("one dash") << "2026-03-12-Diary.Maplewick" << QDate();
        QTest::newRow("something before") << "x2026-03-12--Diary.Maplewick" << QDate();
        QTest::newRow("a backup of a backup") << "2026-03-12--2026-03-11--Diary.Maplewick" << QDate();
        QTest::newRow("a save's leftover") << "2026-03-12--Diary.Maplewick.saving" << QDate();
        QTest::newRow("another diary") << "2026-03-12--Notes.Maplewick" << QDate();
    }
    void exactBackupNamesOnly() {
        QFETCH(QString, name);
        QFETCH(QDate, date);
        const QString diary = path("Diary.Maplewick");
        const std::optional<QDate> found = BackupDateOf(diary, path(name));
        QCOMPARE(found.value_or(QDate()), date);
        if (found) // the save would have made exactly this name
            QCOMPARE(TMWFileUtils::BackupFileName(diary, FromQDate(*found)), path(name));
    }

    // Among thousands of other files, folders and near misses, the backups
    // newest first with their sizes.
    void findBackupsNewestFirst() {
        QVERIFY(WriteFileBytes(path("Diary.Maplewick"), "diary"));
        QVERIFY(WriteFileBytes(path("2026-03-10--Diary.Maplewick"), "tenth"));
        QVERIFY(WriteFileBytes(path("2026-03-12--Diary.Maplewick"), "twelfth!"));
        QVERIFY(WriteFileBytes(path("2025-12-31--Diary.Maplewick"), "old"));
        QVERIFY(WriteFileBytes(path("2026-3-11--Diary.Maplewick"), "near miss"));
        QVERIFY(WriteFileBytes(path("2026-03-09--Other.Maplewick"), "other diary"));
        QVERIFY(QDir(fDir->path()).mkdir("2026-03-08--Diary.Maplewick"));
        for (int i = 0; i < 3000; ++i)
            QVERIFY(WriteFileBytes(path(QStringLiteral("photo-%1--Diary.Maplewick.jpg").arg(i)), "x"));

        const std::vector<TBackupFile> backups = FindBackups(path("Diary.Maplewick"));
        QStringList found;
        for (const TBackupFile &backup : backups)
            found << QStringLiteral("%1 %2 %3")
                         .arg(QFileInfo(backup.fileName).fileName(), backup.date.toString(Qt::ISODate))
                         .arg(backup.size);
        QCOMPARE(found, (QStringList{"2026-03-12--Diary.Maplewick 2026-03-12 8",
                                     "2026-03-10--Diary.Maplewick 2026-03-10 5",
                                     "2025-12-31--Diary.Maplewick 2025-12-31 3"}));
        QCOMPARE(backups[0].fileName, path("2026-03-12--Diary.Maplewick"));
        QVERIFY(FindBackups(path("None.Maplewick")).empty());
    }

    void summaries_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("filledDays");
        QTest::addColumn<QDate>("lastFilledDay");
        const QByteArray whole = bytesOf(sampleDiary());
        QTest::newRow("whole") << whole << true << "" << 2 << QDate(2026, 3, 10);
        QTest::newRow("version 3") << DiaryFile(sampleDiary(), 3) << true << ""
                                   << 3 // before version 10 every day holds its old task text as a task
                                   << QDate(2026, 3, 12);
        QTest::newRow("empty") << QByteArray() << false << "the file is empty" << 0 << QDate();
        QTest::newRow("garbage") << QByteArray("\x0a\x00\x00\x00 not a diary at all") << false << "header"
                                 << 0 << QDate();
        QTest::newRow("cut short") << whole.left(whole.size() - 3) << false << "damaged" << 2
                                   << QDate(2026, 3, 10);
        QTest::newRow("newer version")
            << QByteArray("\x0b\x00\x00\x00\x00", 5) << false << "newer" << 0 << QDate();
    }
    void summaries() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, problem);
        QFETCH(int, filledDays);
        QFETCH(QDate, lastFilledDay);
        QVERIFY(WriteFileBytes(path("2026-03-12--Diary.Maplewick"), bytes));
        const TBackupSummary summary = SummariseBackup(path("2026-03-12--Diary.Maplewick"));
        QCOMPARE(summary.Readable(), readable);
        QCOMPARE(summary.read, readable ? TBackupRead::Whole : TBackupRead::Damaged);
        QVERIFY2(summary.problem.contains(problem), qPrintable(summary.problem));
        QCOMPARE(summary.problem.isEmpty(), readable);
        QCOMPARE(summary.filledDays, filledDays);
        QCOMPARE(summary.lastFilledDay, lastFilledDay);
        // A backup is only ever read.
        QCOMPARE(FileBytes(path("2026-03-12--Diary.Maplewick")), bytes);
    }

    // A name that is no regular file is never opened, so nothing waits on it:
    // a pipe no one writes to, a device that never ends; a link is not
    // followed, whatever it points to.
    void notAFileIsNeverOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a backup") << "link";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("folder") << "folder";
    }
    void notAFileIsNeverOpened() {
        QFETCH(QString, kind);
        const QString name = path("2026-03-12--Diary.Maplewick");
        const QByteArray native = QFile::encodeName(name);
        QVERIFY(WriteFileBytes(path("2026-03-11--Diary.Maplewick"), bytesOf(sampleDiary())));
        if (kind == "pipe")
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else if (kind == "link")
            QVERIFY(QFile::link(path("2026-03-11--Diary.Maplewick"), name));
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", name));
        else
            QVERIFY(QDir(fDir->path()).mkdir(name));
        const TPipeWatchdog watchdog(name);
        TDiary diary;
        QString problem;
        QCOMPARE(ReadBackup(name, diary, problem), TBackupRead::NotAFile);
        QCOMPARE(problem, QStringLiteral("not a file"));
        QVERIFY(diary.fDB.empty());
        const TBackupSummary summary = SummariseBackup(name);
        QCOMPARE(summary.read, TBackupRead::NotAFile);
        QVERIFY(!summary.Readable());
        QVERIFY2(!watchdog.Fired(), "the read waited on the pipe");
    }

    void scannerSummarisesEveryBackupInOrder() {
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            TDiary diary;
            for (int d = 0; d <= i; ++d)
                addDay(diary, QDate(2026, 3, 1 + d)).fThoughts = "x";
            files << path(QStringLiteral("2026-03-0%1--Diary.Maplewick").arg(i + 1));
            QVERIFY(WriteFileBytes(files.back(), bytesOf(diary)));
        }
        files << path("missing");
        std::atomic<int> told = 0;
        TBackupScanner scanner(files, [&] { ++told; });
        scanner.Wait();
        QStringList seen;
        for (const TBackupScanner::TResult &result : scanner.Take())
            seen << QStringLiteral("%1:%2:%3")
                        .arg(result.index)
                        .arg(result.summary.filledDays)
                        .arg(result.summary.Readable());
        QCOMPARE(seen, (QStringList{"0:1:1", "1:2:1", "2:3:1", "3:4:1", "4:5:1", "5:0:0"}));
        // Told at least once, and never again for summaries not yet taken.
        QVERIFY(told >= 1);
        QVERIFY(scanner.Take().empty());
    }

    // Destroying the scanner while its thread is stuck in a read returns at
    // once; the thread finishes on its own later, keeps what it uses alive
    // until then, and tells no one any more.
    void scannerIsNeverWaitedFor() {
        std::atomic<bool> gate = false;
        std::atomic<bool> inRead = false;
        std::atomic<bool> readDone = false;
        std::atomic<int> told = 0;
        auto owned = std::make_shared<int>(1);
        const std::weak_ptr<int> watched = owned;
        {
            TBackupScanner scanner(
                {path("a"), path("b")}, [&] { ++told; },
                [&, owned](const QString &, const std::atomic<bool> &) {
                    inRead = true;
                    // Stuck where no flag reaches it, for at most 5 s.
                    for (int i = 0; i < 500 && !gate; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    readDone = true;
                    return TBackupSummary{};
                });
            owned.reset();
            QTRY_VERIFY(inRead.load());
        }
        QVERIFY2(!readDone, "the scanner waited for its thread");
        QVERIFY(!watched.expired()); // the thread still holds what it uses
        gate = true;
        QTRY_VERIFY(watched.expired());
        QVERIFY(readDone);
        QCOMPARE(told.load(), 0);
    }

    void restoreDayReplacesOnlyThatDay() {
        TDiary diary = sampleDiary();
        TDay &tenth = *diary.fDB[0];
        AddTask(tenth).fTask = "now";
        TDiary backup;
        TDay &old = addDay(backup, QDate(2026, 3, 10));
        old.fThoughts = "as it was";
        old.fPicture = "bytes";
        AddTask(old).fTask = "then";
        AddConversation(old).fTitle = "Anna";
        old.fLastTaskID = 7;

        TDay &restored = RestoreDay(diary, QDate(2026, 3, 10), &old);
        QCOMPARE(&restored, &tenth); // the same day object: the window's pointer to it stays good
        QCOMPARE(tenth.fThoughts, QString("as it was"));
        QCOMPARE(tenth.fPicture, QByteArray("bytes"));
        QCOMPARE(tenth.fTasks.size(), size_t(1));
        QCOMPARE(tenth.fTasks[0]->fTask, QString("then"));
        QCOMPARE(tenth.fLastTaskID, 7);
        QCOMPARE(tenth.fConversations[0]->fTitle, QString("Anna"));
        QCOMPARE(ToQDate(tenth.fDate), QDate(2026, 3, 10));
        // Copies: the backup's entries are its own.
        old.fTasks[0]->fTask = "changed later";
        QCOMPARE(tenth.fTasks[0]->fTask, QString("then"));
        QCOMPARE(diary.fDB.size(), size_t(3));
        const TDay *first = DayOfDate(diary.fDB, QDate(2026, 3, 1));
        QVERIFY(first);
        QCOMPARE(first->fBreakfast, QString("first"));

        // A day the diary lacks is created; a day the backup lacks is emptied.
        old.fDate = FromQDate(QDate(2026, 2, 20)) + 0.5;
        RestoreDay(diary, QDate(2026, 2, 20), &old);
        QVERIFY(DayOfDate(diary.fDB, QDate(2026, 2, 20)));
        QCOMPARE(DayOfDate(diary.fDB, QDate(2026, 2, 20))->fThoughts, QString("as it was"));
        RestoreDay(diary, QDate(2026, 3, 1), nullptr);
        QCOMPARE(DayOfDate(diary.fDB, QDate(2026, 3, 1))->fBreakfast, QString());
    }

    void restoreDiaryReplacesTheDays() {
        TDiary diary = sampleDiary();
        diary.fCopyright = "mine";
        TDiary backup;
        backup.fCopyright = "the backup's";
        addDay(backup, QDate(2025, 1, 1)).fThoughts = "old";
        AddShopping(*backup.fDB[0]).fShop = "Market";
        RestoreDiary(diary, backup);
        QCOMPARE(diary.fDB.size(), size_t(1));
        QCOMPARE(diary.fDB[0]->fThoughts, QString("old"));
        QCOMPARE(diary.fDB[0]->fShoppings[0]->fShop, QString("Market"));
        QVERIFY(diary.fDB[0].get() != backup.fDB[0].get());
        QCOMPARE(diary.fCopyright, QString("mine"));
    }

    void differingParts() {
        TDay backup(46093.0);
        backup.fBreakfast = "Tea";
        backup.fThoughts = "calm";
        backup.fPicture = "old picture";
        TDay diary(46093.0);
        diary.fBreakfast = "Tea";
        diary.fThoughts = "calm, then not";
        AddTask(diary).fTask = "new";
        const TDocDay a = DescribeDay(backup);
        const TDocDay b = DescribeDay(diary);
        QCOMPARE(DifferingParts(&a, &b), (QStringList{"Thoughts", "Picture", "Tasks"}));
        QCOMPARE(DifferingParts(&a, &a), QStringList());
        // The backup's day reads 0 for the weather, a reading the diary lacks.
        QCOMPARE(DifferingParts(&a, nullptr), (QStringList{"Breakfast", "Weather", "Thoughts", "Picture"}));
        QCOMPARE(DifferingParts(nullptr, nullptr), QStringList());
    }

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }

    std::unique_ptr<QTemporaryDir> fDir;
};

QTEST_GUILESS_MAIN(TestBackupFiles)
#include "tst_backup_files.moc"
