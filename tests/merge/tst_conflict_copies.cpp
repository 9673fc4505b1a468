// Which files beside a diary are conflict copies of it, by the names the
// common file-sync tools give them, and what those names tell; and which of
// them a merge into the diary would bring something from.

#include "merge/ConflictCopies.h"
#include "merge/CopiesToMerge.h"
#include "merge/MergedCopies.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "utils/mwFileUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace maplewick;
using namespace Qt::Literals::StringLiterals;

class TestConflictCopies : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void foundBesideTheDiary();
    void sortedForMerging();
};

void TestConflictCopies::names_data() {
    QTest::addColumn<QString>("diary");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QDateTime>("stamped");
    QTest::addColumn<QString>("device");
    const QString diary = u"Diary.Maplewick"_s;
    const QDateTime morning(QDate(2026, 12, 21), QTime(9, 30));
    const QDateTime midnight(QDate(2026, 12, 21), QTime(0, 0));
    const auto copy = [&](const char *aRow, const QString &aName, const QDateTime &aStamped,
                          const QString &aDevice = {}, const QString &aDiary = {}) {
        QTest::newRow(aRow) << (aDiary.isEmpty() ? diary : aDiary) << aName << true << aStamped << aDevice;
    };
    const auto other = [&](const char *aRow, const QString &aName, const QString &aDiary = {}) {
        QTest::newRow(aRow) << (aDiary.isEmpty() ? diary : aDiary) << aName << false << QDateTime()
                            << QString();
    };
    copy("Syncthing", u"Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s, morning, u"ABCDEFG"_s);
    copy("Nextcloud", u"Diary (conflicted copy 2026-12-21 093000).Maplewick"_s, morning);
    copy("Dropbox", u"Diary (Laptop's conflicted copy 2026-12-21).Maplewick"_s, midnight, u"Laptop"_s);
    copy("Dropbox, a second one that day", u"Diary (Laptop's conflicted copy 2026-12-21 (1)).Maplewick"_s,
         midnight, u"Laptop"_s);
    copy("Dropbox, typographic apostrophe",
         u"Diary (Anna\u2019s MacBook\u2019s conflicted copy 2026-12-21).Maplewick"_s, midnight,
         u"Anna\u2019s MacBook"_s);
    copy("Dropbox without a device", u"Diary (conflicted copy 2026-12-21).Maplewick"_s, midnight);
    copy("ownCloud", u"Diary_conflict-20261221-093000.Maplewick"_s, morning);
    copy("Seafile", u"Diary (SFConflict anna@example.org 2026-12-21-09-30-00).Maplewick"_s, morning,
         u"anna@example.org"_s);
    copy("a copy of a copy",
         u"Diary.sync-conflict-20261220-080000-ZZZZZZZ.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s,
         morning, u"ABCDEFG"_s);
    copy("a date that does not exist is still a copy",
         u"Diary.sync-conflict-20261341-093000-ABCDEFG.Maplewick"_s, QDateTime(), u"ABCDEFG"_s);
    copy("dots in the diary's name", u"My.Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s, morning,
         u"ABCDEFG"_s, u"My.Diary.Maplewick"_s);
    copy("a diary without an extension", u"Diary.sync-conflict-20261221-093000-ABCDEFG"_s, morning,
         u"ABCDEFG"_s, u"Diary"_s);
    copy("full paths", u"/home/anna/Sync/Diary (conflicted copy 2026-12-21 093000).Maplewick"_s, morning, {},
         u"/home/anna/Sync/Diary.Maplewick"_s);

    other("the diary itself", diary);
    other("another diary's copy", u"Work.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s);
    other("a longer name that starts alike", u"Diary 2.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s);
    other("a backup's conflict copy", u"2026-12-20--Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s);
    other("another extension", u"Diary.sync-conflict-20261221-093000-ABCDEFG.txt"_s);
    other("a device ID of six", u"Diary.sync-conflict-20261221-093000-ABCDEF.Maplewick"_s);
    other("a mark and more", u"Diary.sync-conflict-20261221-093000-ABCDEFG old.Maplewick"_s);
    other("a plain numbered copy", u"Diary (1).Maplewick"_s);
    other("the mark after the extension", u"Diary.Maplewick.sync-conflict-20261221-093000-ABCDEFG"_s);
    other("a time of five digits", u"Diary (conflicted copy 2026-12-21 09300).Maplewick"_s);
}

void TestConflictCopies::names() {
    QFETCH(QString, diary);
    QFETCH(QString, candidate);
    QFETCH(bool, copy);
    QFETCH(QDateTime, stamped);
    QFETCH(QString, device);
    const std::optional<TConflictCopy> found = ConflictCopyOf(diary, candidate);
    QCOMPARE(found.has_value(), copy);
    if (found) {
        QCOMPARE(found->fileName, candidate);
        QCOMPARE(found->stamped, stamped);
        QCOMPARE(found->device, device);
    }
}

void TestConflictCopies::foundBesideTheDiary() {
    QTemporaryDir dir;
    const QString diary = dir.filePath(u"Diary [old] *.Maplewick"_s);
    const auto write = [&](const QString &aName, qint64 aAgeSeconds) {
        QFile file(dir.filePath(aName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-aAgeSeconds),
                                 QFileDevice::FileModificationTime));
    };
    write(u"Diary [old] *.Maplewick"_s, 0);
    write(u"Diary [old] *.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s, 300);
    write(u"Diary [old] * (Laptop's conflicted copy 2026-12-20).Maplewick"_s, 100);
    write(u"Diary [old] x.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s, 50); // another diary's
    write(u"2026-12-20--Diary [old] *.Maplewick"_s, 50);
    QVERIFY(QDir(dir.path()).mkdir(u"Diary [old] *.sync-conflict-20261222-093000-ABCDEFG.Maplewick"_s));
    const QString pipe = dir.filePath(u"Diary [old] *.sync-conflict-20261223-093000-ABCDEFG.Maplewick"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const std::vector<TConflictCopy> copies = FindConflictCopies(diary);
    QStringList names;
    for (const TConflictCopy &copy : copies)
        names << QFileInfo(copy.fileName).fileName();
    QCOMPARE(names, (QStringList{u"Diary [old] * (Laptop's conflicted copy 2026-12-20).Maplewick"_s,
                                 u"Diary [old] *.sync-conflict-20261221-093000-ABCDEFG.Maplewick"_s}));
    QCOMPARE(copies.front().fileName, dir.filePath(names.front()));
}

void TestConflictCopies::sortedForMerging() {
    QTemporaryDir dir;
    const QDateTime noon(QDate(2026, 12, 21), QTime(12, 0));
    // Thoughts by day of December ("2:ours" on 2 December), written aAge
    // minutes before noon.
    const auto write = [&](const QString &aName, const QString &aDays, int aAge) {
        TDiary diary;
        for (const QString &day : aDays.split(u' ', Qt::SkipEmptyParts)) {
            diary.fDB.push_back(
                std::make_unique<TDay>(FromQDate(QDate(2026, 12, day.section(u':', 0, 0).toInt()))));
            diary.fDB.back()->fThoughts = day.section(u':', 1);
        }
        WriteDiaryFile(aName, diary);
        QFile file(aName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(noon.addSecs(qint64{-60} * aAge), QFileDevice::FileModificationTime));
    };
    const QString diaryName = dir.filePath(u"Diary.Maplewick"_s);
    write(TMWFileUtils::BackupFileName(diaryName, FromQDate(QDate(2026, 12, 20))), u"1:a"_s, 120);
    write(diaryName, u"1:a 2:ours"_s, 0);
    const QString newDay = dir.filePath(u"Diary.sync-conflict-20261221-110000-ABCDEFG.Maplewick"_s);
    write(newDay, u"1:a 3:theirs"_s, 60);
    // Merged before: it holds nothing the diary lacks.
    const QString merged = dir.filePath(u"Diary (conflicted copy 2026-12-21 113000).Maplewick"_s);
    write(merged, u"1:a 2:ours"_s, 30);
    const QString damaged = dir.filePath(u"Diary (Laptop's conflicted copy 2026-12-21).Maplewick"_s);
    {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no diary");
    }

    TDiary ours;
    ours.fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(2026, 12, 1))));
    ours.fDB.back()->fThoughts = u"a"_s;
    ours.fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(2026, 12, 2))));
    ours.fDB.back()->fThoughts = u"ours"_s;
    const TCopiesToMerge sorted = SortConflictCopies(diaryName, ours, noon);
    QCOMPARE(sorted.toMerge.size(), size_t(1));
    QCOMPARE(sorted.toMerge.front().fileName, newDay);
    QCOMPARE(sorted.nothingNew.size(), size_t(1));
    QCOMPARE(sorted.nothingNew.front().fileName, merged);
    QCOMPARE(sorted.leftAlone.size(), size_t(1));
    QCOMPARE(sorted.leftAlone.front().fileName, damaged);
    QVERIFY(!sorted.leftAlone.front().problem.isEmpty());
    // Only read: the damaged copy is as it was.
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("no diary"));
    QVERIFY(SortConflictCopies(dir.filePath(u"Other.Maplewick"_s), ours, noon).Empty());

    // Once a saved merge took it in, the copy is not offered again, until it
    // is rewritten; another diary's merge is not this one's.
    RememberMergedCopies(dir.filePath(u"Other.Maplewick"_s), {{newDay, CopyIdentity(newDay)}});
    QCOMPARE(SortConflictCopies(diaryName, ours, noon).toMerge.size(), size_t(1));
    RememberMergedCopies(diaryName, {{newDay, CopyIdentity(newDay)}});
    const TCopiesToMerge remembered = SortConflictCopies(diaryName, ours, noon);
    QVERIFY(remembered.toMerge.empty());
    QCOMPARE(remembered.nothingNew.size(), size_t(2));
    write(newDay, u"1:a 3:theirs,again"_s, 50);
    QCOMPARE(SortConflictCopies(diaryName, ours, noon).toMerge.size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "tst_conflict_copies.moc"
