#pragma once

// Today's backup of a file, made in two steps so that a save can put it in
// place only once the new contents are: first a second name for the file as
// it is (a hard link, or a synced copy where the file system has no links),
// hidden beside the backups; then one rename over an earlier backup of today.

#include "utils/mwFileUtils.h"

#include <QString>

namespace maplewick {

class TPendingBackup {
public:
    // Prepares the backup of aFileName dated aNow. A backup that cannot be
    // made leaves nothing behind and makes Commit do nothing.
    TPendingBackup(const QString &aFileName, TDateTime aNow, const TEnvironment &aEnvironment);
    // Without a Commit the prepared backup goes again: every backup stays as
    // it was.
    ~TPendingBackup();
    TPendingBackup(const TPendingBackup &) = delete;
    TPendingBackup &operator=(const TPendingBackup &) = delete;

    bool Prepared() const { return fPrepared; }
    // Puts the prepared backup in place of today's backup.
    void Commit();

    // The hidden name a backup is prepared under, beside aBackupFileName; a
    // save that was interrupted may have left it, and the next one replaces it.
    static QString PreparedFileName(const QString &aBackupFileName);

private:
    QString fBackup;
    QString fPreparedName;
    bool fPrepared = false;
};

} // namespace maplewick
