#pragma once

// Replacing a file so that its name always holds a complete file: the new
// contents go to a temporary file in the same folder, which is flushed,
// synced and renamed over the old one; then the folder is synced, so the
// rename survives a power cut too. A symlink is written through to its
// target, and the new file keeps the old one's permissions, owner and group
// (the owner and group as far as the user may set them).
//
// Unlike QSaveFile, whose temporary file gets a random name for a moment
// before its rename, the temporary file has no name while it is written
// (Linux) and one fixed hidden name beside the target at the rename, so that
// a process killed at any moment leaves at most that one file, which the next
// write replaces.

#include "model/WritebackFile.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

namespace maplewick {

// The file a name stands for: its symlinks followed (a dangling link gives
// the path it points to), as an absolute path.
QString ResolvedFilePath(const QString &aFileName);

// Makes the folder's entries (a rename, a new link) durable. Failures are
// ignored: the operations themselves have happened.
void SyncFolder(const QString &aFolder);

// Gives the open file aCopy the owner, group and mode of the file aOriginal,
// as far as the user may set them.
void KeepOwnership(const QString &aOriginal, QFileDevice &aCopy);

class TSafeFileWrite {
public:
    // Throws TFileError when no temporary file can be made beside the target
    // (a missing or read-only folder) or the target is not a file that may
    // be written (a folder in the file's place, a write-protected file).
    explicit TSafeFileWrite(const QString &aFileName);
    ~TSafeFileWrite();
    TSafeFileWrite(const TSafeFileWrite &) = delete;
    TSafeFileWrite &operator=(const TSafeFileWrite &) = delete;

    QIODevice &Device() { return fFile; }
    // The file that is replaced: aFileName with its symlinks followed.
    const QString &TargetFileName() const { return fTarget; }

    // Puts the written contents in place of the target. Throws TFileError
    // when a write, the sync or the rename failed; the target then keeps its
    // previous contents and nothing is left beside it. Destroyed without a
    // commit, the temporary file goes too.
    void Commit();

    // The hidden name the temporary file has at its rename.
    static QString TemporaryFileName(const QString &aTarget);

private:
    void Fail(const QString &aReason);

    QString fTarget;
    QString fTemporary;
    TWritebackFile fFile;
    bool fUnnamed = false;
    bool fNamed = false; // fTemporary exists and is ours
};

} // namespace maplewick
