#include "exchange/MarkdownPictureFolder.h"

#include "exchange/DaysExport.h"
#include "exchange/ExportPictures.h"
#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick {
namespace {

// The names the Markdown export gives its pictures: the date, a count for
// further days of that date, the format's extension.
bool isExportPictureName(const QString &aName) {
    static const QRegularExpression pattern(QStringLiteral("^\\d+-\\d\\d-\\d\\d(-\\d+)?\\.(jpg|png|bmp)$"));
    return pattern.match(aName).hasMatch();
}

QString shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

QString systemError(int aError) {
    return QString::fromLocal8Bit(std::strerror(aError));
}

// A folder opened without following a link, with the pictures it holds.
// Everything is looked at through the open folder, so a name swapped for a
// link after the check can not lead outside it.
class TExportFolder {
public:
    TExportFolder() = default;
    TExportFolder(const TExportFolder &) = delete;
    TExportFolder &operator=(const TExportFolder &) = delete;
    ~TExportFolder() {
        if (fDescriptor >= 0)
            ::close(fDescriptor);
    }

    // Opens aPath when it is a real folder holding only pictures of an
    // export. Returns why it is not, naming the folder aName; an empty text
    // when it is, or when nothing has that name (Exists() tells).
    QString Open(const QString &aPath, const QString &aName) {
        const QByteArray path = QFile::encodeName(aPath);
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            if (errno == ENOENT)
                return {};
            return QStringLiteral("%1: %2").arg(shown(aName), systemError(errno));
        }
        if (S_ISLNK(info.st_mode))
            return QStringLiteral(
                       "%1 is a symbolic link, not a picture folder of an export: it is left as it is")
                .arg(shown(aName));
        if (!S_ISDIR(info.st_mode))
            return QStringLiteral("%1 exists and is not a folder").arg(shown(aName));
        fDescriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fDescriptor < 0)
            return QStringLiteral("%1: %2").arg(shown(aName), systemError(errno));
        return readEntries(aName);
    }

    bool Exists() const { return fDescriptor >= 0; }

    // Removes the pictures and then the folder; false when anything stays.
    bool Remove(const QString &aPath) {
        bool removed = true;
        for (const QByteArray &name : fNames) {
            // Never follows a link: a name swapped for one loses the link only.
            if (::unlinkat(fDescriptor, name.constData(), 0) != 0 && errno != ENOENT)
                removed = false;
        }
        return removed && ::rmdir(QFile::encodeName(aPath).constData()) == 0;
    }

private:
    QString readEntries(const QString &aName) {
        const int listed = ::dup(fDescriptor);
        DIR *folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (!folder) {
            const int error = errno;
            if (listed >= 0)
                ::close(listed);
            return QStringLiteral("%1: %2").arg(shown(aName), systemError(error));
        }
        QString refusal;
        while (const dirent *entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            struct stat info {};
            if (::fstatat(fDescriptor, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(info.st_mode) || !isExportPictureName(QFile::decodeName(name))) {
                refusal = QStringLiteral("%1 holds other files than the pictures of an export (%2): it is "
                                         "left as it is")
                              .arg(shown(aName), QFile::decodeName(name));
                break;
            }
            fNames.push_back(name);
        }
        ::closedir(folder);
        return refusal;
    }

    int fDescriptor = -1;
    std::vector<QByteArray> fNames;
};

void writeFile(const QString &aFileName, const QByteArray &aBytes) {
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size() || !file.flush())
        throw TFileError(QStringLiteral("%1: %2").arg(aFileName, WriteFailureText(file)));
}

// Renames without replacing anything that holds something: a folder is
// only ever moved onto a free name or an empty folder.
bool moved(const QString &aFrom, const QString &aTo) {
    return ::rename(QFile::encodeName(aFrom).constData(), QFile::encodeName(aTo).constData()) == 0;
}

// Removes the folder of pictures this export has just put at aPath.
void removeOwnFolder(const QString &aPath) {
    TExportFolder folder;
    if (folder.Open(aPath, aPath).isEmpty() && folder.Exists())
        folder.Remove(aPath);
}

} // namespace

TMarkdownPictureFolder::TMarkdownPictureFolder(const QString &aMarkdownFile)
    : fFolder(MarkdownPictureFolder(aMarkdownFile)), fLink(QFileInfo(fFolder).fileName()) {
    TExportFolder existing;
    if (const QString refusal = existing.Open(fFolder, fFolder); !refusal.isEmpty())
        throw TFileError(refusal);
}

std::optional<QString> TMarkdownPictureFolder::Store(const QByteArray &aBytes, const QString &aName) {
    const std::optional<QString> extension = PictureFileExtension(aBytes);
    if (!extension)
        return std::nullopt;
    if (!fTemporary) {
        fTemporary.emplace(QFileInfo(fFolder).absolutePath() + QStringLiteral("/.") + fLink +
                           QStringLiteral("-XXXXXX"));
        if (!fTemporary->isValid())
            throw TFileError(QStringLiteral("%1: %2").arg(fFolder, fTemporary->errorString()));
    }
    const QString fileName = aName + u'.' + *extension;
    writeFile(fTemporary->filePath(fileName), aBytes);
    return fLink + u'/' + fileName;
}

void TMarkdownPictureFolder::CommitWith(const std::function<void()> &aCommitFile) {
    if (!fTemporary) {
        aCommitFile();
        return;
    }
    // The earlier folder is moved aside and looked at there, so what was
    // checked is what gets replaced, whatever happened to the name since.
    const QString previous = fTemporary->path() + QStringLiteral("-previous");
    TExportFolder earlier;
    const bool movedAside = moved(fFolder, previous);
    if (movedAside) {
        const QString refusal = earlier.Open(previous, fFolder);
        if (!refusal.isEmpty() || !earlier.Exists()) {
            moved(previous, fFolder);
            throw TFileError(refusal.isEmpty() ? QStringLiteral("%1 cannot be replaced").arg(shown(fFolder))
                                               : refusal);
        }
    } else if (errno != ENOENT) {
        throw TFileError(QStringLiteral("%1 cannot be replaced: %2").arg(shown(fFolder), systemError(errno)));
    }
    if (!moved(fTemporary->path(), fFolder)) {
        const int error = errno;
        if (movedAside)
            moved(previous, fFolder);
        throw TFileError(QStringLiteral("%1 cannot be written: %2").arg(shown(fFolder), systemError(error)));
    }
    fTemporary->setAutoRemove(false);
    try {
        aCommitFile();
    } catch (...) {
        removeOwnFolder(fFolder);
        if (movedAside)
            moved(previous, fFolder);
        throw;
    }
    // The export is in place; an earlier folder that can not be removed
    // stays hidden beside it, nothing lost.
    if (movedAside)
        earlier.Remove(previous);
}

} // namespace maplewick
