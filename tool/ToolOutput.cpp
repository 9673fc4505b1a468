#include "tool/ToolOutput.h"

#include "model/ByteSink.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"
#include "tool/ToolCommand.h"
#include "utils/NativeFileNames.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick::tool {
namespace {

// Why an existing path cannot take the output; empty when it can.
QString refusal(const struct stat &aInfo) {
    if (S_ISREG(aInfo.st_mode) || S_ISFIFO(aInfo.st_mode))
        return {};
    if (S_ISDIR(aInfo.st_mode))
        return QStringLiteral("is a folder, not a file; it was left as it is");
    if (S_ISCHR(aInfo.st_mode) || S_ISBLK(aInfo.st_mode))
        return QStringLiteral("is a device, not a regular file; it was left as it is");
    return QStringLiteral("is not a regular file; it was left as it is");
}

// A pipe cannot be replaced atomically and must not be replaced at all: what
// reads from it gets the bytes as they are written.
void streamInto(const QString &aFileName, const std::function<void(QIODevice &)> &aWriteDevice) {
    QFile pipe(aFileName);
    if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw TFileError(pipe.errorString());
    aWriteDevice(pipe);
    pipe.close();
    if (pipe.error() != QFileDevice::NoError)
        throw TFileError(WriteFailureText(pipe));
}

// The symbolic links of aName followed, by their bytes: the file that a
// write to aName replaces (a dangling link gives the path it points to).
QByteArray resolvedNativeName(QByteArray aName) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(aName.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : PATH_MAX), Qt::Uninitialized);
        const ssize_t length = ::readlink(aName.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            break;
        target.truncate(length);
        const qsizetype slash = aName.lastIndexOf('/');
        aName = target.startsWith('/') || slash < 0 ? target : aName.left(slash + 1) + target;
    }
    return aName;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file opened by its handle, closed at the end of the scope.
class THandle {
public:
    explicit THandle(int aHandle) : fHandle(aHandle) {}
    ~THandle() {
        if (fHandle >= 0)
            ::close(fHandle);
    }
    THandle(const THandle &) = delete;
    THandle &operator=(const THandle &) = delete;
    int Get() const { return fHandle; }

private:
    int fHandle;
};

// What the safe writer does for a name Qt can spell, done by the bytes of
// one it can not: the contents go to a file without a name in the target's
// folder, get the old file's owner, group and mode, are synced and then
// linked under the fixed hidden name ".NAME.saving" and renamed over the
// target; a failure leaves the target as it was and nothing beside it.
void writeNativeFile(const QByteArray &aTarget, const std::function<void(QIODevice &)> &aWriteDevice) {
    const qsizetype slash = aTarget.lastIndexOf('/');
    const QByteArray folderName = slash < 0    ? QByteArray(".")
                                  : slash == 0 ? QByteArray("/")
                                               : aTarget.left(slash);
    const QByteArray name = aTarget.mid(slash + 1);
    const QByteArray temporary = "." + name + ".saving";
    const THandle folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        throw TFileError(QStringLiteral("can not be written: %1").arg(systemError()));
    struct stat old {};
    const bool replacing = ::fstatat(folder.Get(), name.constData(), &old, 0) == 0;
    if (replacing && ::faccessat(folder.Get(), name.constData(), W_OK, 0) != 0)
        throw TFileError(QStringLiteral("the file is write-protected"));
    // Private until the contents are complete; a new file then gets what the
    // user's umask gives every new file.
    const mode_t mode = replacing ? 0600 : 0666;
    int handle = -1;
#ifdef O_TMPFILE
    handle = ::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#endif
    const bool unnamed = handle >= 0;
    bool named = false; // the temporary name exists and is ours
    const auto fail = [&](const QString &aReason) {
        if (named)
            ::unlinkat(folder.Get(), temporary.constData(), 0);
        throw TFileError(aReason);
    };
    if (!unnamed) { // a file system without unnamed files
        ::unlinkat(folder.Get(), temporary.constData(), 0);
        handle = ::openat(folder.Get(), temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (handle < 0)
            fail(QStringLiteral("can not be written: %1").arg(systemError()));
        named = true;
    }
    QFile file;
    if (!file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        fail(file.errorString());
    }
    if (replacing) {
        // The old file by a name Qt can spell: its handle's entry in /proc.
        const THandle original(::openat(folder.Get(), name.constData(), O_PATH | O_CLOEXEC));
        if (original.Get() >= 0)
            KeepOwnership(QStringLiteral("/proc/self/fd/%1").arg(original.Get()), file);
    }
    try {
        aWriteDevice(file);
    } catch (...) {
        file.close();
        if (named)
            ::unlinkat(folder.Get(), temporary.constData(), 0);
        throw;
    }
    if (!file.flush())
        fail(WriteFailureText(file));
    if (::fsync(file.handle()) != 0)
        fail(QStringLiteral("The file could not be written: %1").arg(systemError()));
    if (unnamed) {
        // The name it is renamed from; a killed write may have left it.
        ::unlinkat(folder.Get(), temporary.constData(), 0);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.handle());
        if (::linkat(AT_FDCWD, self.constData(), folder.Get(), temporary.constData(), AT_SYMLINK_FOLLOW) != 0)
            fail(QStringLiteral("The file could not be written: %1").arg(systemError()));
        named = true;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(WriteFailureText(file));
    if (::renameat(folder.Get(), temporary.constData(), folder.Get(), name.constData()) != 0)
        fail(systemError());
    (void)!::fsync(folder.Get());
}

// WriteOutputFile for a name Qt can not spell.
void writeNativeOutput(const QString &aFileName, const std::function<void(QIODevice &)> &aWriteDevice) {
    const QByteArray target = resolvedNativeName(NativeFileName(aFileName));
    struct stat info {};
    if (::stat(target.constData(), &info) == 0) {
        if (const QString reason = refusal(info); !reason.isEmpty())
            throw TFileError(reason);
        if (S_ISFIFO(info.st_mode)) {
            const int handle = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
            if (handle < 0)
                throw TFileError(systemError());
            QFile pipe;
            if (!pipe.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered,
                           QFileDevice::AutoCloseHandle)) {
                ::close(handle);
                throw TFileError(pipe.errorString());
            }
            aWriteDevice(pipe);
            pipe.close();
            if (pipe.error() != QFileDevice::NoError)
                throw TFileError(WriteFailureText(pipe));
            return;
        }
    }
    writeNativeFile(target, aWriteDevice);
}

} // namespace

void WriteOutputFile(const QString &aFileName, const std::function<void(const QString &)> &aWriteFile,
                     const std::function<void(QIODevice &)> &aWriteDevice) {
    if (!IsQtFileName(aFileName)) {
        writeNativeOutput(aFileName, aWriteDevice);
        return;
    }
    struct stat info {};
    // stat follows a symbolic link: what counts is what it points to.
    if (::stat(QFile::encodeName(aFileName).constData(), &info) != 0) {
        aWriteFile(aFileName); // a new file (or one the writer reports on)
        return;
    }
    if (const QString reason = refusal(info); !reason.isEmpty())
        throw TFileError(reason);
    if (S_ISFIFO(info.st_mode))
        streamInto(aFileName, aWriteDevice);
    else
        aWriteFile(aFileName);
}

bool StandardOutputIsGood() {
    return std::ferror(stdout) == 0;
}

int CloseStandardOutput(int aCode) {
    const bool failedBefore = !StandardOutputIsGood();
    errno = 0;
    // A failed write leaves its bytes in the buffer: the flush tries them
    // again and reports why they do not go.
    const bool flushed = std::fflush(stdout) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(stdout) == 0;
    const int closeError = errno;
    if (!failedBefore && flushed && closed)
        return aCode;
    const int error = flushError != 0 ? flushError : closeError;
    Fail(QStringLiteral("standard output: %1")
             .arg(error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                             : QStringLiteral("the output could not be written")));
    return aCode == 0 ? 1 : aCode;
}

} // namespace maplewick::tool
