#include "utils/PendingBackup.h"

#include "model/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstring>

namespace maplewick {

namespace {

std::filesystem::path nativePath(const QString &aFileName) {
    return std::filesystem::path(aFileName.toStdU16String());
}

} // namespace

bool TBackupFailure::NoRoom() const {
    return copyError == ENOSPC || copyError == EDQUOT || copyError == EFBIG;
}

QString TBackupFailure::ErrorText() const {
    return QString::fromLocal8Bit(std::strerror(copyError));
}

QString TPendingBackup::PreparedFileName(const QString &aBackupFileName) {
    const QFileInfo backup(aBackupFileName);
    return backup.absolutePath() + QStringLiteral("/.") + backup.fileName() + QStringLiteral(".new");
}

TPendingBackup::TPendingBackup(const QString &aFileName, TDateTime aNow, const TEnvironment &aEnvironment)
    : fBackup(TMWFileUtils::BackupFileName(aFileName, aNow)), fPreparedName(PreparedFileName(fBackup)) {
    // What an interrupted save left under that name is of no use any more.
    QFile::remove(fPreparedName);
    if (!aEnvironment.Link(aFileName, fPreparedName)) {
        if (const int error = aEnvironment.Copy(aFileName, fPreparedName)) {
            QFile::remove(fPreparedName); // the part of the copy that was written
            fFailure = TBackupFailure{error};
            return;
        }
    }
    fPrepared = true;
    SyncFolder(QFileInfo(fBackup).absolutePath());
}

TPendingBackup::~TPendingBackup() {
    if (fPrepared)
        QFile::remove(fPreparedName);
}

void TPendingBackup::Commit() {
    if (!fPrepared)
        return;
    // One rename replaces an earlier backup of today. When that backup already
    // was this very file (a save interrupted after its backup step), the
    // rename does nothing and leaves both names: the prepared one goes here.
    std::error_code error;
    std::filesystem::rename(nativePath(fPreparedName), nativePath(fBackup), error);
    std::filesystem::remove(nativePath(fPreparedName), error);
    fPrepared = false;
}

} // namespace maplewick
