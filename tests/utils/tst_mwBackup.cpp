#include "model/DateTimeConv.h"
#include "utils/mwFileUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;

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
    void movesTheFileAndDeletesTheExpiredBackup();
    void missingFileOnlyDeletesTheExpiredBackup();
    void secondSaveOfADayReplacesItsBackup();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }
    void writeFile(const QString &aName, const QByteArray &aContent) const;
    QByteArray readFile(const QString &aName) const;
    QStringList files() const { return QDir(fDir->path()).entryList(QDir::Files, QDir::Name); }
    void backup(TDateTime aNow);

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

void TestBackup::backup(TDateTime aNow) {
    TBackupEnvironment environment;
    environment.now = [aNow] { return aNow; };
    environment.sleep = [this](int aMilliseconds) { fSleeps << aMilliseconds; };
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

void TestBackup::movesTheFileAndDeletesTheExpiredBackup() {
    writeFile(kDiaryName, "current");
    writeFile("2026-03-06--Diary.Maplewick", "six days old");
    writeFile("2026-03-07--Diary.Maplewick", "five days old");
    writeFile("2026-03-08--Diary.Maplewick", "four days old");
    writeFile("2026-03-07--Other.Maplewick", "another diary's backup");

    backup(at(2026, 3, 12));

    QCOMPARE(files(), QStringList({"2026-03-06--Diary.Maplewick", "2026-03-07--Other.Maplewick",
                                   "2026-03-08--Diary.Maplewick", "2026-03-12--Diary.Maplewick"}));
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("current"));
    QCOMPARE(fSleeps, QList<int>({1000}));
}

void TestBackup::missingFileOnlyDeletesTheExpiredBackup() {
    writeFile("2026-02-24--Diary.Maplewick", "five days old across the month end");
    writeFile("2026-02-25--Diary.Maplewick", "four days old");

    backup(at(2026, 3, 1));

    QCOMPARE(files(), QStringList({"2026-02-25--Diary.Maplewick"}));
    QVERIFY(fSleeps.isEmpty());
}

void TestBackup::secondSaveOfADayReplacesItsBackup() {
    writeFile(kDiaryName, "first");
    backup(at(2026, 3, 12, QTime(9, 0)));
    writeFile(kDiaryName, "second");
    backup(at(2026, 3, 12, QTime(18, 0)));

    QCOMPARE(files(), QStringList({"2026-03-12--Diary.Maplewick"}));
    QCOMPARE(readFile("2026-03-12--Diary.Maplewick"), QByteArray("second"));
    QCOMPARE(fSleeps, QList<int>({1000, 1000}));
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_mwBackup.moc"
