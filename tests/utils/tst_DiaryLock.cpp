// The diary's lock file against what may be found under its name: a lock
// nobody holds, or anything that is no lock, is taken over (never read
// through a link or a pipe, never read past what a lock can hold); a lock held
// here or by another host is not; a folder is named as what is in the way.

#include "tests/support/PlantedLocks.h"
#include "tests/support/WriteFaults.h"
#include "utils/DiaryLock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

bool isRegularFile(const QString &aFileName) {
    struct stat status {};
    return ::lstat(QFile::encodeName(aFileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

class TestDiaryLock : public QObject {
    Q_OBJECT

private slots:
    void plantedLockFile_data();
    void plantedLockFile();
    void heldUntilReleased();
    void takeOver_data();
    void takeOver();
    void anotherHostsLockHeldHereIsNotTaken();
};

void TestDiaryLock::plantedLockFile_data() {
    AddPlantedLockColumns();
}

void TestDiaryLock::plantedLockFile() {
    QFETCH(TPlantedLock, planted);
    QFETCH(TLockOutcome, outcome);
    QTemporaryDir dir;
    const QString diary = dir.filePath("Diary.Maplewick");
    QVERIFY(WriteFileBytes(diary, "a diary"));
    const QString lockName = TDiaryLock::LockFileName(diary);
    QCOMPARE(QFileInfo(lockName).fileName(), QStringLiteral(".Diary.Maplewick.lock"));
    std::unique_ptr<TLockFile> holder;
    QVERIFY(PlantLock(planted, lockName, dir.path(), holder));

    // A pipe or an endless file must not hold up the start: a hang fails.
    auto lock = std::make_shared<TDiaryLock>(diary);
    const auto result = FinishedWithin<TDiaryLock::TResult>(10, [lock] { return lock->TryLock(); });
    QVERIFY2(result, "the lock hung on what has its name");

    switch (outcome) {
    case TLockOutcome::TakenOver:
        QCOMPARE(*result, TDiaryLock::TResult::Held);
        QVERIFY(isRegularFile(lockName));
        QCOMPARE(FileBytes(lockName), TLockFile::ContentsForThisProcess());
        if (planted == TPlantedLock::SymlinkToFile)
            QCOMPARE(FileBytes(OtherFileIn(dir.path())), kOtherFileBytes);
        lock.reset(); // released: the lock file goes
        QVERIFY(!QFileInfo::exists(lockName));
        break;
    case TLockOutcome::HeldElsewhere:
        QCOMPARE(*result, TDiaryLock::TResult::HeldElsewhere);
        QCOMPARE(lock->Lock().Holder().fHostName,
                 planted == TPlantedLock::OtherHost ? kOtherHost : QSysInfo::machineHostName());
        QCOMPARE(lock->Lock().Holder().fPid, planted == TPlantedLock::OtherHost ? 4242 : qint64(::getpid()));
        QCOMPARE(lock->Lock().Holder().fOtherHost, planted == TPlantedLock::OtherHost);
        lock.reset(); // what is not held is left as it is
        QVERIFY(isRegularFile(lockName));
        break;
    case TLockOutcome::Blocked:
        QCOMPARE(*result, TDiaryLock::TResult::Blocked);
        QVERIFY(lock->Lock().Obstacle().fFolder);
        QCOMPARE(FileBytes(lockName + "/inside"), QByteArray("kept"));
        break;
    }
}

void TestDiaryLock::heldUntilReleased() {
    // The same diary through a symlink is the same lock, beside the target.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString diary = dir.filePath("real/Diary.Maplewick");
    QVERIFY(WriteFileBytes(diary, "a diary"));
    QVERIFY(::symlink(QFile::encodeName(diary).constData(),
                      QFile::encodeName(dir.filePath("Link")).constData()) == 0);
    auto first = std::make_unique<TDiaryLock>(dir.filePath("Link"));
    QCOMPARE(first->TryLock(), TDiaryLock::TResult::Held);
    QCOMPARE(first->TryLock(), TDiaryLock::TResult::Held);
    QVERIFY(QFileInfo::exists(dir.filePath("real/.Diary.Maplewick.lock")));
    TDiaryLock second(diary);
    QCOMPARE(second.TryLock(), TDiaryLock::TResult::HeldElsewhere);
    first.reset();
    QCOMPARE(second.TryLock(), TDiaryLock::TResult::Held);
}

void TestDiaryLock::takeOver_data() {
    AddPlantedLockColumns();
}

void TestDiaryLock::takeOver() {
    // Taking over is what the user may do with another computer's lock: it
    // takes what a lock takes over anyway, and another host's lock; never a
    // lock that a process here holds, never a folder.
    QFETCH(TPlantedLock, planted);
    QFETCH(TLockOutcome, outcome);
    QTemporaryDir dir;
    const QString diary = dir.filePath("Diary.Maplewick");
    QVERIFY(WriteFileBytes(diary, "a diary"));
    const QString lockName = TDiaryLock::LockFileName(diary);
    std::unique_ptr<TLockFile> holder;
    QVERIFY(PlantLock(planted, lockName, dir.path(), holder));
    auto lock = std::make_shared<TDiaryLock>(diary);
    const auto result = FinishedWithin<TDiaryLock::TResult>(10, [lock] { return lock->TakeOver(); });
    QVERIFY2(result, "the lock hung on what has its name");
    if (outcome == TLockOutcome::TakenOver || planted == TPlantedLock::OtherHost) {
        QCOMPARE(*result, TDiaryLock::TResult::Held);
        QCOMPARE(FileBytes(lockName), TLockFile::ContentsForThisProcess());
    } else if (outcome == TLockOutcome::HeldElsewhere) {
        QCOMPARE(*result, TDiaryLock::TResult::HeldElsewhere);
        QVERIFY(holder && holder->IsHeld());
        QCOMPARE(FileBytes(lockName), TLockFile::ContentsForThisProcess()); // the holder's
    } else {
        QCOMPARE(*result, TDiaryLock::TResult::Blocked);
        QCOMPARE(FileBytes(lockName + "/inside"), QByteArray("kept"));
    }
}

void TestDiaryLock::anotherHostsLockHeldHereIsNotTaken() {
    // Another host's lock that a process here holds with an flock (a shared
    // folder whose locks reach every computer): still in use, not taken.
    QTemporaryDir dir;
    const QString diary = dir.filePath("Diary.Maplewick");
    QVERIFY(WriteFileBytes(diary, "a diary"));
    const QString lockName = TDiaryLock::LockFileName(diary);
    std::unique_ptr<TLockFile> none;
    QVERIFY(PlantLock(TPlantedLock::OtherHost, lockName, dir.path(), none));
    const QByteArray planted = FileBytes(lockName);
    const int handle = ::open(QFile::encodeName(lockName).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(handle >= 0);
    QCOMPARE(::flock(handle, LOCK_EX | LOCK_NB), 0);
    TDiaryLock lock(diary);
    QCOMPARE(lock.TakeOver(), TDiaryLock::TResult::HeldElsewhere);
    QCOMPARE(lock.Lock().Holder().fHostName, kOtherHost);
    QCOMPARE(FileBytes(lockName), planted);
    ::close(handle);
    QCOMPARE(lock.TakeOver(), TDiaryLock::TResult::Held);
}

QTEST_GUILESS_MAIN(TestDiaryLock)
#include "tst_DiaryLock.moc"
