#include "document/RecoveryFolder.h"

#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick {

namespace {

QString systemError(int aError = errno) {
    return QString::fromLocal8Bit(std::strerror(aError));
}

bool isUsersFile(const struct stat &aStatus) {
    return S_ISREG(aStatus.st_mode) && aStatus.st_uid == ::geteuid();
}

// Moves aName (in the folder aFolder) out of the way under a name of its own
// that nothing else has, keeping it as it is.
bool setAside(int aFolder, const QByteArray &aName) {
    for (int n = 0; n < 100; ++n) {
        const QByteArray aside = aName + ".set-aside" + (n ? '.' + QByteArray::number(n) : QByteArray());
        if (::renameat2(aFolder, aName.constData(), aFolder, aside.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// What others could put into the folder while they could write into it is
// set aside, never opened.
void setAsideWhatOthersPut(int aFolder) {
    DIR *entries = ::fdopendir(::dup(aFolder));
    if (!entries)
        return;
    std::vector<QByteArray> planted;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        struct stat status {};
        if (name != "." && name != ".." &&
            ::fstatat(aFolder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            status.st_uid != ::geteuid())
            planted.push_back(name);
    }
    ::closedir(entries);
    for (const QByteArray &name : planted)
        setAside(aFolder, name);
}

// Closes a handle unless it is handed on.
class THandle {
public:
    explicit THandle(int aHandle) : fHandle(aHandle) {}
    THandle(const THandle &) = delete;
    THandle &operator=(const THandle &) = delete;
    ~THandle() {
        if (fHandle >= 0)
            ::close(fHandle);
    }
    int Get() const { return fHandle; }
    int Release() { return std::exchange(fHandle, -1); }

private:
    int fHandle;
};

} // namespace

QString RecoveryFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Orvalen/Maplewick/recovery");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvalen/Maplewick/recovery");
#endif
}

std::shared_ptr<const TRecoveryFolder> TRecoveryFolder::Open(QString *aProblem) {
    const QString path = RecoveryFolder();
    const auto fail = [&](const QString &aWhy) {
        if (aProblem)
            *aProblem = aWhy;
        return nullptr;
    };
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("the folder %1 can not be made").arg(parent));

    const QByteArray parentName = QFile::encodeName(parent);
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const THandle above(::open(parentName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (above.Get() < 0)
        return fail(QStringLiteral("the folder %1 can not be opened (%2)").arg(parent, systemError()));
    int handle = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::mkdirat(above.Get(), name.constData(), 0700) != 0 && errno != EEXIST)
            return fail(QStringLiteral("the folder %1 can not be made (%2)").arg(path, systemError()));
        handle = ::openat(above.Get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (handle >= 0)
            break;
        const int error = errno;
        if (error != ELOOP && error != ENOTDIR)
            return fail(QStringLiteral("the folder %1 can not be opened (%2)").arg(path, systemError(error)));
        // A symlink or a file: kept beside, and a folder of its own made.
        if (!setAside(above.Get(), name))
            return fail(QStringLiteral("%1 is a symbolic link or a file, not a folder, and can not be set "
                                       "aside (%2)")
                            .arg(path, systemError()));
    }
    THandle folder(handle);
    if (folder.Get() < 0)
        return fail(QStringLiteral("%1 is not a folder").arg(path));

    struct stat status {};
    if (::fstat(folder.Get(), &status) != 0)
        return fail(QStringLiteral("the folder %1 can not be opened (%2)").arg(path, systemError()));
    if (status.st_uid != ::geteuid())
        return fail(QStringLiteral("the folder %1 belongs to another user").arg(path));
    if ((status.st_mode & 077) != 0) {
        // The days are private: only the user may look into the folder.
        if (::fchmod(folder.Get(), 0700) != 0)
            return fail(
                QStringLiteral("the folder %1 can not be made private (%2)").arg(path, systemError()));
        if ((status.st_mode & 022) != 0)
            setAsideWhatOthersPut(folder.Get());
    }
    return std::make_shared<const TRecoveryFolder>(folder.Release(), path);
}

TRecoveryFolder::~TRecoveryFolder() {
    ::close(fHandle);
}

QStringList TRecoveryFolder::Files(const QString &aSuffix) const {
    std::vector<std::pair<qint64, QString>> found;
    DIR *entries = ::fdopendir(::dup(fHandle));
    if (!entries)
        return {};
    while (const dirent *entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        struct stat status {};
        if (name.endsWith(aSuffix) && ::fstatat(fHandle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            isUsersFile(status))
            found.emplace_back(
                static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, name);
    }
    ::closedir(entries);
    std::sort(found.begin(), found.end(), [](const auto &aOne, const auto &aOther) {
        return aOne.first != aOther.first ? aOne.first > aOther.first : aOne.second < aOther.second;
    });
    QStringList names;
    for (auto &file : found)
        names << std::move(file.second);
    return names;
}

bool TRecoveryFolder::HasFile(const QString &aName) const {
    struct stat status {};
    return ::fstatat(fHandle, QFile::encodeName(aName).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           isUsersFile(status);
}

QDateTime TRecoveryFolder::WrittenAt(const QString &aName) const {
    struct stat status {};
    if (::fstatat(fHandle, QFile::encodeName(aName).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(status.st_mtim.tv_sec) * 1000 +
                                          status.st_mtim.tv_nsec / 1000000);
}

void TRecoveryFolder::Write(const QString &aName, const std::function<void(QIODevice &)> &aWrite) const {
    // A fixed hidden name: a write killed half-way leaves only that, which
    // the next write replaces.
    const QByteArray name = QFile::encodeName(aName);
    const QByteArray temporary = '.' + name + ".writing";
    ::unlinkat(fHandle, temporary.constData(), 0);
    const int handle =
        ::openat(fHandle, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        throw TFileError(QStringLiteral("%1 can not be written: %2").arg(FilePath(aName), systemError()));
    struct TRemoveUnlessRenamed {
        int folder;
        const QByteArray &name;
        bool renamed = false;
        ~TRemoveUnlessRenamed() {
            if (!renamed)
                ::unlinkat(folder, name.constData(), 0);
        }
    } cleanup{fHandle, temporary};

    QFile file;
    if (!file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw TFileError(file.errorString());
    }
    aWrite(file);
    if (!file.flush())
        throw TFileError(WriteFailureText(file));
    if (::fsync(file.handle()) != 0)
        throw TFileError(QStringLiteral("%1 can not be written: %2").arg(FilePath(aName), systemError()));
    file.close();
    // The rename replaces whatever has the name, a symlink included, and
    // never writes through it.
    if (::renameat(fHandle, temporary.constData(), fHandle, name.constData()) != 0)
        throw TFileError(QStringLiteral("%1 can not be written: %2").arg(FilePath(aName), systemError()));
    cleanup.renamed = true;
    (void)!::fsync(fHandle);
}

bool TRecoveryFolder::OpenToRead(const QString &aName, QFile &aFile) const {
    THandle handle(::openat(fHandle, QFile::encodeName(aName).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (handle.Get() < 0 || ::fstat(handle.Get(), &status) != 0 || !isUsersFile(status))
        return false;
    if (!aFile.open(handle.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    handle.Release();
    return true;
}

void TRecoveryFolder::Remove(const QString &aName) const {
    ::unlinkat(fHandle, QFile::encodeName(aName).constData(), 0);
}

bool TRecoveryFolder::Rename(const QString &aName, const QString &aNewName) const {
    return ::renameat(fHandle, QFile::encodeName(aName).constData(), fHandle,
                      QFile::encodeName(aNewName).constData()) == 0;
}

} // namespace maplewick
