#include "model/SafeFileWrite.h"

#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace maplewick {

namespace {

constexpr int kMaxLinkDepth = 40;

std::filesystem::path nativePath(const QString &aFileName) {
    return std::filesystem::path(aFileName.toStdU16String());
}

#ifdef Q_OS_UNIX
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}
#endif

} // namespace

QString ResolvedFilePath(const QString &aFileName) {
    QFileInfo info(aFileName);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

void SyncFolder(const QString &aFolder) {
#ifdef Q_OS_UNIX
    const int handle = ::open(QFile::encodeName(aFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    (void)!::fsync(handle);
    ::close(handle);
#else
    Q_UNUSED(aFolder);
#endif
}

void KeepOwnership(const QString &aOriginal, QFileDevice &aCopy) {
#ifdef Q_OS_UNIX
    // Owner before group before mode, since a change of owner clears the
    // set-id bits.
    const int handle = aCopy.handle();
    struct stat original {};
    struct stat copy {};
    if (handle < 0 || ::stat(QFile::encodeName(aOriginal).constData(), &original) != 0 ||
        !S_ISREG(original.st_mode) || ::fstat(handle, &copy) != 0)
        return;
    // Each may be refused (a user may not give a file away, nor choose a
    // group they are not in); the rest still applies.
    if (original.st_uid != copy.st_uid)
        (void)!::fchown(handle, original.st_uid, static_cast<gid_t>(-1));
    if (original.st_gid != copy.st_gid)
        (void)!::fchown(handle, static_cast<uid_t>(-1), original.st_gid);
    (void)!::fchmod(handle, original.st_mode & 07777);
#else
    aCopy.setPermissions(QFile::permissions(aOriginal));
#endif
}

QString TSafeFileWrite::TemporaryFileName(const QString &aTarget) {
    const QFileInfo target(aTarget);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".saving");
}

TSafeFileWrite::TSafeFileWrite(const QString &aFileName)
    : fTarget(ResolvedFilePath(aFileName)), fTemporary(TemporaryFileName(fTarget)) {
    const QFileInfo target(fTarget);
    if (target.isDir())
        throw TFileError(QStringLiteral("%1 is a folder, not a file").arg(fTarget));
    const bool replacing = target.exists();
    if (replacing && !target.isWritable())
        throw TFileError(QStringLiteral("The file %1 is write-protected").arg(fTarget));

#ifdef Q_OS_UNIX
    // Private until the contents are complete; a new file then gets what the
    // user's umask gives every new file.
    const mode_t mode = replacing ? 0600 : 0666;
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    int handle = -1;
#ifdef O_TMPFILE
    handle = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    fUnnamed = handle >= 0;
#endif
    if (handle < 0) { // a file system without unnamed files
        QFile::remove(fTemporary);
        handle =
            ::open(QFile::encodeName(fTemporary).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (handle < 0)
            throw TFileError(QStringLiteral("%1 can not be written: %2").arg(fTarget, systemError()));
        fNamed = true;
    }
    if (!fFile.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        Fail(fFile.errorString());
    }
#else
    QFile::remove(fTemporary);
    fFile.setFileName(fTemporary);
    if (!fFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw TFileError(fFile.errorString());
    fNamed = true;
#endif
    if (replacing)
        KeepOwnership(fTarget, fFile);
}

TSafeFileWrite::~TSafeFileWrite() {
    fFile.close();
    if (fNamed)
        QFile::remove(fTemporary);
}

void TSafeFileWrite::Fail(const QString &aReason) {
    fFile.close();
    if (fNamed)
        QFile::remove(fTemporary);
    fNamed = false;
    throw TFileError(aReason);
}

void TSafeFileWrite::Commit() {
    if (!fFile.flush())
        Fail(WriteFailureText(fFile));
#ifdef Q_OS_UNIX
    if (::fsync(fFile.handle()) != 0)
        Fail(QStringLiteral("The file could not be written: %1").arg(systemError()));
    if (fUnnamed) {
        // The name it is renamed from; a killed write may have left it.
        QFile::remove(fTemporary);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fFile.handle());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(fTemporary).constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            Fail(QStringLiteral("The file could not be written: %1").arg(systemError()));
        fNamed = true;
    }
#endif
    fFile.close();
    if (fFile.error() != QFileDevice::NoError)
        Fail(WriteFailureText(fFile));
    std::error_code error;
    std::filesystem::rename(nativePath(fTemporary), nativePath(fTarget), error);
    if (error)
        Fail(QString::fromStdString(error.message()));
    fNamed = false;
    SyncFolder(QFileInfo(fTarget).absolutePath());
}

} // namespace maplewick
