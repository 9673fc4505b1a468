#include "model/DateTimeConv.h"
#include "tests/support/WriteFaults.h"
#include "utils/PendingBackup.h"
#include "utils/mwFileUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace maplewick;
using maplewick::test::TFileSizeLimit;

namespace {

const QString kDiaryName = QStringLiteral("Diary.Maplewick");

// Before day 0 the time of day counts away from zero, as in every day-count date-time.
TDateTime at(int aYear, int aMonth, int aDay, QTime aTime = QTime(10, 15)) {
    const TDateTime date = FromQDate(QDate(aYear, aMonth, aDay));
    return date < 0 ? date - FromQTime(aTime) : date + FromQTime(aTime);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void init();

    void backupFileName_data();
    void backupFileName();
    void keepsTheFileAndDeletesTheExpiredBackup_data();
    void keepsTheFileAndDeletesTheExpiredBackup();
    void missingFileOnlyDeletesTheExpiredBackup();
    void secondSaveOfADayReplacesItsBackup_data();
    void secondSaveOfADayReplacesItsBackup();
    void interruptedBackupLeavesNothingBehind();
    void noBackupAgeDeletesTodaysBackup();
    void copyThatFailsLeavesNothingAndSaysWhy();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }
    void writeFile(const QString &aName, const QByteArray &aContent) const;
    QByteArray readFile(const QString &aName) const;
    // Hidden files too: nothing may be left beside the diary.
    QStringList files() const {
        return QDir(fDir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void backup(TDateTime aNow, bool aLinks = true);

    std::unique_ptr<QTemporaryDir> fDir;
    QList<int> fSleeps;
};

void TestBackup::init() {
    fDir = std::make_unique<QTemporaryDir>();
    QVERIFY(fDir->isValid());
    fSleeps.clear();
}

void TestBackup::writeFile(const QString &aName, const QByteArray &aContent) const {
    QFile file(path(aName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(aContent), aContent.size());
}

QByteArray TestBackup::readFile(const QString &aName) const {
    QFile file(path(aName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// aLinks false: a file system without hard links, where a copy stands in.
void TestBackup::backup(TDateTime aNow, bool aLinks) {
    TEnvironment environment;
    environment.now = [aNow] { return aNow; };
    environment.sleep = [this](int aMilliseconds) { fSleeps << aMilliseconds; };
    if (!aLinks)
        environment.hardLink = [](const QString &, const QString &) { return false; };
    TMWFileUtils::MakeBackup(path(kDiaryName), 5, environment);
}

void TestBackup::backupFileName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<TDateTime>("date");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full path") << "/home/u/Diaries/Diary.Maplewick" << at(2026, 3, 12)
                               << "/home/u/Diaries/2026-03-12--Diary.Maplewick";
    QTest::newRow("dots in folder") << "/a.b/c.d/x.Maplewick" << at(2025, 10, 5, QTime(23, 59))
                                    << "/a.b/c.d/2025-10-05--x.Maplewick";
    QTest::newRow("year 999") << "/d/x.Maplewick" << at(999, 1, 9) << "/d/999-01-09--x.Maplewick";
    QTest::newRow("no folder") << "Diary.Maplewick" << at(2026, 3, 12) << "2026-03-12--Diary.Maplewick";
    QTest::newRow("root folder") << "/Diary" << at(2026, 3, 12) << "/2026-03-12--Diary";
}

void TestBackup::backupFileName() {
    QFETCH(QString, file);
    QFETCH(TDateTime, date);
    QFETCH(QString, expected);
    QCOMPARE(TMWFileUtils::BackupFileName(file, date), expected);
}

void TestBackup::keepsTheFileAndDeletesTheExpiredBackup_data() {
    QTest::addColumn<bool>("links");
    QTest::newRow("hard link") << true;
    QTest::newRow("copy") << false;
}

void TestBackup::keepsTheFileAndDeletesTheExpiredBackup() {
    QFETCH(bool, links);
    writeFile(kDiaryName, "current");
    QVERIFY(::chmod(QFile::encodeName(path(kDiaryName)).constData(), 0600) == 0);
    writeFile("2026-03-06--Diary.Maplewick", "six days old");
    writeFile("2026-03-07--Diary.Maplewick", "five days old");
    writeFile("2026-03-08--Diary.Maplewick", "four days old");
    writeFile("2026-03-07--Other.Maplewick", "another diary's backup");

    backup(at(2026, 3, 12), links);

    QCOMPARE(files(),
             QStringList({"2026-03-06--Diary.Maplewick", "2026-03-07--Other.Maplewick",
                          "2026-03-08--Diary.Maplewick", "2026-03-12--Diary.Maplewick", kDiaryName}));
    QCOMPARE(readFile(kDiaryName), QByteArray("current"));
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("current"));
    // A copy is as private as the diary it was made of.
    struct stat backupStatus {};
    QVERIFY(::stat(QFile::encodeName(path("2026-03-12--Diary.Maplewick")).constData(), &backupStatus) == 0);
    QCOMPARE(backupStatus.st_mode & 0777, 0600u);
    QCOMPARE(fSleeps, QList<int>({1000}));
}

void TestBackup::missingFileOnlyDeletesTheExpiredBackup() {
    writeFile("2026-02-24--Diary.Maplewick", "five days old across the month end");
    writeFile("2026-02-25--Diary.Maplewick", "four days old");
    writeFile("2026-03-01--Diary.Maplewick", "an earlier save of today");

    backup(at(2026, 3, 1));

    QCOMPARE(files(), QStringList({"2026-02-25--Diary.Maplewick", "2026-03-01--Diary.Maplewick"}));
    QCOMPARE(readFile("2026-03-01--Diary.Maplewick"), QByteArray("an earlier save of today"));
    QVERIFY(fSleeps.isEmpty());
}

void TestBackup::secondSaveOfADayReplacesItsBackup_data() {
    keepsTheFileAndDeletesTheExpiredBackup_data();
}

void TestBackup::secondSaveOfADayReplacesItsBackup() {
    QFETCH(bool, links);
    writeFile(kDiaryName, "first");
    backup(at(2026, 3, 12, QTime(9, 0)), links);
    // A save replaces the diary by a new file; the backup keeps the old one.
    QVERIFY(QFile::remove(path(kDiaryName)));
    writeFile(kDiaryName, "second");
    backup(at(2026, 3, 12, QTime(18, 0)), links);

    QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick", kDiaryName}));
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("second"));
    QCOMPARE(fSleeps, QList<int>({1000, 1000}));
}

void TestBackup::interruptedBackupLeavesNothingBehind() {
    // A save killed after its backup step: today's backup is a second name of
    // the diary, and the name the backup was prepared under is still there.
    writeFile(kDiaryName, "current");
    QVERIFY(::link(QFile::encodeName(path(kDiaryName)).constData(),
                   QFile::encodeName(path("2026-03-12--Diary.Maplewick")).constData()) == 0);
    writeFile(".2026-03-12--Diary.Maplewick.new", "left by the interrupted save");

    backup(at(2026, 3, 12));

    QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick", kDiaryName}));
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("current"));
}

void TestBackup::noBackupAgeDeletesTodaysBackup() {
    writeFile(kDiaryName, "current");
    writeFile("2026-03-12--Diary.Maplewick", "earlier today");
    TEnvironment environment;
    environment.now = [] { return at(2026, 3, 12); };
    environment.sleep = [](int) {};
    TMWFileUtils::MakeBackup(path(kDiaryName), 0, environment);
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("current"));
    QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick", kDiaryName}));
}

void TestBackup::copyThatFailsLeavesNothingAndSaysWhy() {
    // No hard links, and room for only part of the copy.
    writeFile(kDiaryName, QByteArray(3 * 1024 * 1024, 'd'));
    writeFile("2026-03-12--Diary.Maplewick", "earlier today");
    TEnvironment environment;
    environment.hardLink = [](const QString &, const QString &) { return false; };
    {
        const TFileSizeLimit full(1024 * 1024 + 5);
        QVERIFY(full.Active());
        TPendingBackup backup(path(kDiaryName), at(2026, 3, 12), environment);
        QVERIFY(!backup.Prepared());
        QVERIFY(backup.Failure().has_value());
        QCOMPARE(backup.Failure()->copyError, EFBIG);
        QVERIFY(backup.Failure()->NoRoom());
        QCOMPARE(backup.Failure()->ErrorText(), QStringLiteral("File too large"));
        QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick", kDiaryName}));
        backup.Commit();
    }
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("earlier today"));
    QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick", kDiaryName}));

    // Other failures are not a full disk.
    QVERIFY(!TBackupFailure{EACCES}.NoRoom());
    QVERIFY(TBackupFailure{ENOSPC}.NoRoom());
    QVERIFY(TBackupFailure{EDQUOT}.NoRoom());
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_mwBackup.moc"
