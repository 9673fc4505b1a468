#include "utils/SyncedCopy.h"

#include "model/SafeFileWrite.h"

#include <QFile>

#include <cerrno>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace maplewick {

#ifdef Q_OS_UNIX
namespace {

constexpr std::size_t kBlockSize = std::size_t{1024} * 1024;

// Closes a descriptor on every way out, unless it was closed and checked.
class TDescriptor {
public:
    explicit TDescriptor(int aHandle) : fHandle(aHandle) {}
    ~TDescriptor() {
        if (fHandle >= 0)
            ::close(fHandle);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;

    int Get() const { return fHandle; }
    // 0, or the errno of a failed close.
    int Close() {
        const int handle = fHandle;
        fHandle = -1;
        return ::close(handle) == 0 ? 0 : errno;
    }

private:
    int fHandle;
};

// A failed write where the file system has no room left for what remains is
// a full disk, whatever the file system called it (a FAT volume through FUSE
// says EPERM).
int writeFailure(int aHandle, int aError, ssize_t aLeft) {
    struct statvfs space {};
    if (aError != ENOSPC && ::fstatvfs(aHandle, &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize <
            static_cast<unsigned long long>(aLeft))
        return ENOSPC;
    return aError;
}

int writeAll(int aHandle, const char *aData, ssize_t aCount) {
    while (aCount > 0) {
        const ssize_t written = ::write(aHandle, aData, static_cast<size_t>(aCount));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return writeFailure(aHandle, errno, aCount);
        }
        aData += written;
        aCount -= written;
    }
    return 0;
}

} // namespace

int CopyFileSynced(const QString &aFileName, const QString &aCopyName) {
    const TDescriptor source(::open(QFile::encodeName(aFileName).constData(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0)
        return errno;
    // Private until it has the original's owner and mode.
    TDescriptor copy(::open(QFile::encodeName(aCopyName).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (copy.Get() < 0)
        return errno;
    std::vector<char> block(kBlockSize);
    for (;;) {
        const ssize_t got = ::read(source.Get(), block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        if (const int error = writeAll(copy.Get(), block.data(), got))
            return error;
    }
    {
        QFile file;
        if (file.open(copy.Get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            KeepOwnership(aFileName, file);
    }
    if (::fsync(copy.Get()) != 0)
        return errno;
    return copy.Close();
}

#else

int CopyFileSynced(const QString &aFileName, const QString &aCopyName) {
    QFile::remove(aCopyName);
    return QFile::copy(aFileName, aCopyName) ? 0 : EIO;
}

#endif

} // namespace maplewick
