#include "utils/PendingBackup.h"

#include "model/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace maplewick {

namespace {

std::filesystem::path nativePath(const QString &aFileName) {
    return std::filesystem::path(aFileName.toStdU16String());
}

// A copy of aFileName as aCopyName that is on the disk before it is used.
bool makeSyncedCopy(const QString &aFileName, const QString &aCopyName) {
    if (!QFile::copy(aFileName, aCopyName))
        return false;
    QFile copy(aCopyName);
    bool synced = copy.open(QIODevice::ReadWrite);
    if (synced) {
        KeepOwnership(aFileName, copy);
#ifdef Q_OS_UNIX
        synced = ::fsync(copy.handle()) == 0;
#endif
        copy.close();
    }
    if (!synced)
        QFile::remove(aCopyName);
    return synced;
}

} // namespace

QString TPendingBackup::PreparedFileName(const QString &aBackupFileName) {
    const QFileInfo backup(aBackupFileName);
    return backup.absolutePath() + QStringLiteral("/.") + backup.fileName() + QStringLiteral(".new");
}

TPendingBackup::TPendingBackup(const QString &aFileName, TDateTime aNow, const TEnvironment &aEnvironment)
    : fBackup(TMWFileUtils::BackupFileName(aFileName, aNow)), fPreparedName(PreparedFileName(fBackup)) {
    // What an interrupted save left under that name is of no use any more.
    QFile::remove(fPreparedName);
    fPrepared = aEnvironment.Link(aFileName, fPreparedName) || makeSyncedCopy(aFileName, fPreparedName);
    if (fPrepared)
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
