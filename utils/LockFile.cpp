#include "utils/LockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <chrono>
#include <optional>
#include <thread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick {

namespace {

// A lock's five lines take a few hundred bytes: anything longer is no lock.
constexpr qsizetype kMaxLockSize = 1024;
// Tries when another process makes or removes the lock at the same moment.
constexpr int kAttempts = 5;

QString systemError(int aError) {
    return QString::fromLocal8Bit(std::strerror(aError));
}

bool sameFile(const struct stat &aOne, const struct stat &aOther) {
    return aOne.st_dev == aOther.st_dev && aOne.st_ino == aOther.st_ino;
}

class TDescriptor {
public:
    explicit TDescriptor(int aHandle) : fHandle(aHandle) {}
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    ~TDescriptor() {
        if (fHandle >= 0)
            ::close(fHandle);
    }
    int Get() const { return fHandle; }

private:
    int fHandle;
};

struct TContents {
    TLockFile::THolder holder;
    QByteArray machineId;
    QByteArray bootId;
};

std::optional<TContents> parse(const QByteArray &aBytes) {
    if (aBytes.size() > kMaxLockSize)
        return std::nullopt;
    // At least three whole lines: the process id, the program, the host.
    const QList<QByteArray> lines = aBytes.split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    bool number = false;
    const qint64 pid = lines[0].toLongLong(&number);
    if (!number || pid <= 0 || pid != static_cast<pid_t>(pid))
        return std::nullopt;
    return TContents{.holder = {pid, QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])},
                     .machineId = lines.size() > 4 ? lines[3] : QByteArray(),
                     .bootId = lines.size() > 5 ? lines[4] : QByteArray()};
}

// At most aMost bytes from the start of the open regular file aHandle.
QByteArray readAtMost(int aHandle, qsizetype aMost) {
    QByteArray bytes(aMost, Qt::Uninitialized);
    qsizetype read = 0;
    while (read < aMost) {
        const ssize_t got = ::pread(aHandle, bytes.data() + read, static_cast<size_t>(aMost - read), read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        read += got;
    }
    bytes.truncate(read);
    return bytes;
}

bool writeAll(int aHandle, const QByteArray &aBytes) {
    qsizetype written = 0;
    while (written < aBytes.size()) {
        const ssize_t put =
            ::write(aHandle, aBytes.constData() + written, static_cast<size_t>(aBytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
    }
    return true;
}

bool onThisHost(const TContents &aContents) {
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!aContents.machineId.isEmpty() && !machine.isEmpty())
        return aContents.machineId == machine;
    return aContents.holder.fHostName.isEmpty() || aContents.holder.fHostName == QSysInfo::machineHostName();
}

// Only where no flock can be taken: whether the holder may still run.
bool mayStillRun(const TContents &aContents) {
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!aContents.bootId.isEmpty() && !boot.isEmpty() && aContents.bootId != boot)
        return false; // written before the machine was started again
    return ::kill(static_cast<pid_t>(aContents.holder.fPid), 0) == 0 || errno == EPERM;
}

QString programName() {
    const QString running = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return running.isEmpty() ? QCoreApplication::applicationName() : running;
}

void pause(int aAttempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * (aAttempt + 1)));
}

} // namespace

TLockFile::TLockFile(const QString &aFileName)
    : fFileName(aFileName), fNativeName(QFile::encodeName(aFileName)) {}

TLockFile::~TLockFile() {
    Release();
}

QByteArray TLockFile::ContentsForThisProcess() {
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + programName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

TLockFile::TResult TLockFile::TryLock() {
    if (IsHeld())
        return TResult::Held;
    fHolder = {};
    fObstacle = {};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int handle =
            ::open(fNativeName.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (handle >= 0) {
            if (!Claim(handle)) { // another process is looking at it: it may remove it
                ::close(handle);
                pause(attempt);
                continue;
            }
            // On the disk before it counts, so that a power cut leaves no
            // empty lock.
            if (!writeAll(handle, ContentsForThisProcess()) || ::fsync(handle) != 0) {
                ::unlink(fNativeName.constData()); // a full disk
                ::close(handle);
                return TResult::NotPossible;
            }
            fHandle = handle;
            return TResult::Held;
        }
        if (errno != EEXIST)
            return TResult::NotPossible;
        switch (Inspect()) {
        case TFound::Live:
            return TResult::HeldElsewhere;
        case TFound::Blocked:
            return TResult::Blocked;
        case TFound::NotPossible:
            return TResult::NotPossible;
        case TFound::Stale:
            break;
        case TFound::Gone:
            pause(attempt);
            break;
        }
    }
    // Made and removed again and again by others: not this window's to take.
    return TResult::HeldElsewhere;
}

TLockFile::TResult TLockFile::TakeOver() {
    const TResult found = TryLock();
    if (found != TResult::HeldElsewhere || !fHolder.fOtherHost)
        return found;
    // The file found, looked at once more: another host's lock still, which
    // no process here holds.
    const TDescriptor file(
        ::open(fNativeName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return TryLock();
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return TResult::HeldElsewhere;
    const auto contents = parse(readAtMost(file.Get(), kMaxLockSize + 1));
    if (!contents || onThisHost(*contents))
        return TryLock();
    switch (RemoveStale(file.Get())) {
    case TFound::Blocked:
        return TResult::Blocked;
    case TFound::NotPossible:
        return TResult::NotPossible;
    default:
        return TryLock();
    }
}

bool TLockFile::Claim(int aHandle) {
    // An flock first: whoever inspects the new, still empty file then sees
    // it held. Where there is no flock the pid in the file has to do.
    if (::flock(aHandle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    // Still the file under the name: not removed by an inspector meanwhile.
    struct stat own {};
    struct stat named {};
    return ::fstat(aHandle, &own) == 0 && ::lstat(fNativeName.constData(), &named) == 0 &&
           sameFile(own, named);
}

TLockFile::TFound TLockFile::Inspect() {
    struct stat named {};
    if (::lstat(fNativeName.constData(), &named) != 0)
        return errno == ENOENT ? TFound::Gone : TFound::NotPossible;
    if (S_ISDIR(named.st_mode)) {
        fObstacle.fFolder = true;
        return TFound::Blocked;
    }
    // A symlink, a named pipe, a device: never a lock, and never opened.
    if (!S_ISREG(named.st_mode))
        return RemoveStale(-1);

    const TDescriptor file(
        ::open(fNativeName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT || errno == ELOOP)
            return TFound::Gone; // replaced meanwhile: look again
        // A lock's holder can always read it: an unreadable lock of this
        // user's own is none. Another user's may be one they keep private.
        if ((errno == EACCES || errno == EPERM) && named.st_uid == ::geteuid())
            return RemoveStale(-1);
        return TFound::Live;
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, named))
        return TFound::Gone;

    bool flockWorks = true;
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            if (const auto contents = parse(readAtMost(file.Get(), kMaxLockSize + 1))) {
                fHolder = contents->holder;
                fHolder.fOtherHost = !onThisHost(*contents);
            }
            return TFound::Live;
        }
        flockWorks = false; // a file system without flocks
    }
    if (const auto contents = parse(readAtMost(file.Get(), kMaxLockSize + 1))) {
        fHolder = contents->holder;
        fHolder.fOtherHost = !onThisHost(*contents);
        if (fHolder.fOtherHost)
            return TFound::Live;
        // A running holder keeps its flock: without one, the pid decides.
        if (!flockWorks && mayStillRun(*contents))
            return TFound::Live;
    }
    return RemoveStale(file.Get());
}

TLockFile::TFound TLockFile::RemoveStale(int aHandle) {
    // Only the file that was looked at: not a lock made meanwhile.
    if (aHandle >= 0) {
        struct stat opened {};
        struct stat named {};
        if (::fstat(aHandle, &opened) != 0 || ::lstat(fNativeName.constData(), &named) != 0 ||
            !sameFile(opened, named))
            return TFound::Gone;
    }
    if (::unlink(fNativeName.constData()) == 0)
        return TFound::Stale;
    const int error = errno;
    if (error == ENOENT)
        return TFound::Gone;
    if (error == EACCES || error == EROFS)
        return TFound::NotPossible; // a read-only folder: no lock can be made there
    fObstacle.fError = systemError(error);
    return TFound::Blocked;
}

void TLockFile::Release() {
    if (fHandle < 0)
        return;
    struct stat own {};
    struct stat named {};
    if (::fstat(fHandle, &own) == 0 && ::lstat(fNativeName.constData(), &named) == 0 && sameFile(own, named))
        ::unlink(fNativeName.constData());
    ::close(fHandle);
    fHandle = -1;
}

} // namespace maplewick
