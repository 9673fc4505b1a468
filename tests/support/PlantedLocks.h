#pragma once

// What may be found under a lock file's name: what a kill or a power cut
// leaves (an empty file), garbage, what a hostile hand plants (a folder, a
// symlink, a named pipe, /dev/zero), a lock nobody holds, a lock of another
// host, a lock held here. Each kind planted for the lock tests, with what the
// lock should make of it, and a guard that turns a hang into a failure.

#include "tests/support/WriteFaults.h"
#include "utils/LockFile.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTest>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace maplewick::test {

enum class TPlantedLock {
    Empty,
    Garbage,
    Oversized,
    Folder,
    Unreadable,
    SymlinkToFile,
    SymlinkToDevZero,
    DanglingSymlink,
    NamedPipe,
    NotHeldHere,
    OtherHost,
    HeldHere,
};

enum class TLockOutcome { TakenOver, HeldElsewhere, Blocked };

struct TPlantedLockRow {
    const char *name;
    TPlantedLock planted;
    TLockOutcome outcome;
};

inline constexpr TPlantedLockRow kPlantedLockRows[] = {
    {"empty (killed before its write, a power cut)", TPlantedLock::Empty, TLockOutcome::TakenOver},
    {"garbage", TPlantedLock::Garbage, TLockOutcome::TakenOver},
    {"larger than a lock can be", TPlantedLock::Oversized, TLockOutcome::TakenOver},
    {"a folder", TPlantedLock::Folder, TLockOutcome::Blocked},
    // Run as root, the file can be read all the same: then it is garbage.
    {"unreadable", TPlantedLock::Unreadable, TLockOutcome::TakenOver},
    {"symlink to another file", TPlantedLock::SymlinkToFile, TLockOutcome::TakenOver},
    {"symlink to /dev/zero", TPlantedLock::SymlinkToDevZero, TLockOutcome::TakenOver},
    {"dangling symlink", TPlantedLock::DanglingSymlink, TLockOutcome::TakenOver},
    {"named pipe", TPlantedLock::NamedPipe, TLockOutcome::TakenOver},
    {"this host's, naming a running process, not held", TPlantedLock::NotHeldHere, TLockOutcome::TakenOver},
    {"another host's", TPlantedLock::OtherHost, TLockOutcome::HeldElsewhere},
    {"held by this process", TPlantedLock::HeldHere, TLockOutcome::HeldElsewhere},
};

inline void AddPlantedLockColumns() {
    QTest::addColumn<TPlantedLock>("planted");
    QTest::addColumn<TLockOutcome>("outcome");
    for (const TPlantedLockRow &row : kPlantedLockRows)
        QTest::newRow(row.name) << row.planted << row.outcome;
}

inline const QByteArray kOtherFileBytes = QByteArrayLiteral("another file, not a lock\n");
inline const QString kOtherHost = QStringLiteral("elsewhere.example");

// The file the symlink row points to, in aScratch.
inline QString OtherFileIn(const QString &aScratch) {
    return aScratch + QStringLiteral("/other-file");
}

// Plants aPlanted under aLockFileName (aScratch: a folder for what it needs
// besides). For HeldHere, aHolder becomes the lock's holder.
inline bool PlantLock(TPlantedLock aPlanted, const QString &aLockFileName, const QString &aScratch,
                      std::unique_ptr<TLockFile> &aHolder) {
    const QByteArray name = QFile::encodeName(aLockFileName);
    const auto linkTo = [&](const QString &aTarget) {
        return ::symlink(QFile::encodeName(aTarget).constData(), name.constData()) == 0;
    };
    switch (aPlanted) {
    case TPlantedLock::Empty:
        return WriteFileBytes(aLockFileName, {});
    case TPlantedLock::Garbage:
        return WriteFileBytes(aLockFileName, QByteArray("\x7f garbage\0 not a lock", 21));
    case TPlantedLock::Oversized:
        return WriteFileBytes(aLockFileName, QByteArray(4 << 20, '7'));
    case TPlantedLock::Folder:
        return QDir().mkpath(aLockFileName) &&
               WriteFileBytes(aLockFileName + QStringLiteral("/inside"), "kept");
    case TPlantedLock::Unreadable:
        return WriteFileBytes(aLockFileName, "garbage") && ::chmod(name.constData(), 0) == 0;
    case TPlantedLock::SymlinkToFile:
        return WriteFileBytes(OtherFileIn(aScratch), kOtherFileBytes) && linkTo(OtherFileIn(aScratch));
    case TPlantedLock::SymlinkToDevZero:
        return linkTo(QStringLiteral("/dev/zero"));
    case TPlantedLock::DanglingSymlink:
        return linkTo(aScratch + QStringLiteral("/nothing-here"));
    case TPlantedLock::NamedPipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case TPlantedLock::NotHeldHere:
        // What this process writes into its locks, but no process holds it.
        return WriteFileBytes(aLockFileName, TLockFile::ContentsForThisProcess());
    case TPlantedLock::OtherHost:
        return WriteFileBytes(aLockFileName, "4242\nmaplewick\n" + kOtherHost.toUtf8() +
                                                 "\n0123456789abcdef0123456789abcdef\n"
                                                 "01234567-89ab-cdef-0123-456789abcdef\n");
    case TPlantedLock::HeldHere:
        aHolder = std::make_unique<TLockFile>(aLockFileName);
        return aHolder->TryLock() == TLockFile::TResult::Held;
    }
    return false;
}

// aWork's result, or nothing when it has not finished within aSeconds (it is
// then left running, on what it owns). What aWork owns is gone by the time
// its result is there.
template <class Result> std::optional<Result> FinishedWithin(int aSeconds, std::function<Result()> aWork) {
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    std::thread([promise, work = std::move(aWork)]() mutable {
        Result value = work();
        work = nullptr;
        promise->set_value(std::move(value));
    }).detach();
    if (result.wait_for(std::chrono::seconds(aSeconds)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace maplewick::test
