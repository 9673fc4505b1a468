#pragma once

// Today's backup of a file, made in two steps so that a save can put it in
// place only once the new contents are: first a second name for the file as
// it is (a hard link, or a synced copy where the file system has no links),
// hidden beside the backups; then one rename over an earlier backup of today.

#include "utils/mwFileUtils.h"

#include <QString>

#include <optional>

namespace maplewick {

// Why a backup could not be prepared: the file system made no second name
// of the file (no hard links), and the copy that stands in failed.
struct TBackupFailure {
    int copyError = 0; // the copy's errno value

    // The disk, a quota or a file-size limit had no room for the copy.
    bool NoRoom() const;
    // The system's words for copyError.
    QString ErrorText() const;
};

class TPendingBackup {
public:
    // Prepares the backup of aFileName dated aNow: a hard link, or a copy
    // under the prepared name. A backup that cannot be made leaves nothing
    // behind, tells why in Failure() and makes Commit do nothing.
    TPendingBackup(const QString &aFileName, TDateTime aNow, const TEnvironment &aEnvironment);
    // Without a Commit the prepared backup goes again: every backup stays as
    // it was.
    ~TPendingBackup();
    TPendingBackup(const TPendingBackup &) = delete;
    TPendingBackup &operator=(const TPendingBackup &) = delete;

    bool Prepared() const { return fPrepared; }
    const std::optional<TBackupFailure> &Failure() const { return fFailure; }
    // Puts the prepared backup in place of today's backup.
    void Commit();

    // The hidden name a backup is prepared under, beside aBackupFileName; a
    // save that was interrupted may have left it, and the next one replaces it.
    static QString PreparedFileName(const QString &aBackupFileName);

private:
    QString fBackup;
    QString fPreparedName;
    bool fPrepared = false;
    std::optional<TBackupFailure> fFailure;
};

} // namespace maplewick
