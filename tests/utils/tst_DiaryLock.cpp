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

#include <memory>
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

QTEST_GUILESS_MAIN(TestDiaryLock)
#include "tst_DiaryLock.moc"
