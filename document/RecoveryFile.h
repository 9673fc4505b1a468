#pragma once

// Crash recovery: while a window's diary has unsaved changes, the days changed
// since the last save are kept in a small file in the user's state folder
// (the recovery folder, see RecoveryFolder.h), in the diary's own file format;
// its notice text names the diary they belong to (empty for a new diary that
// has no file yet). Each recovery file has a lock of its own, held by the
// window that keeps it, so that what a killed window left behind can be told
// from what a running one writes.

#include "crypto/DiaryKey.h"
#include "document/RecoveryFolder.h"
#include "model/UnitDiary.h"
#include "utils/LockFile.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace maplewick {

class TRecoveryFile {
public:
    // The recovery file for the diary aDiaryFileName (a new diary: empty),
    // held by this window; nullptr when another running window holds it or
    // it can not be had. When the recovery folder or the file's lock is of
    // no use, aProblem (when given) says so in words; it stays empty when
    // another window holds the file or the disk is full. Nothing is written
    // yet.
    static std::unique_ptr<TRecoveryFile> ForDiary(const QString &aDiaryFileName,
                                                   QString *aProblem = nullptr);
    // What a window that no longer runs kept for the diary aDiaryFileName,
    // now held by this window; nullptr when there is none.
    static std::unique_ptr<TRecoveryFile> LeftFor(const QString &aDiaryFileName);
    // What windows that no longer run kept and that opening a diary would
    // not find (for new diaries, for diaries whose file is gone or whose name
    // now stands for another file), the most recent first, now held by this
    // window.
    static std::vector<std::unique_ptr<TRecoveryFile>> LeftWithoutDiary();

    // Names the file aName in aFolder; locks nothing (the factories above
    // take the lock).
    TRecoveryFile(std::shared_ptr<const TRecoveryFolder> aFolder, const QString &aName,
                  const QString &aDiaryFileName);
    TRecoveryFile(const TRecoveryFile &) = delete;
    TRecoveryFile &operator=(const TRecoveryFile &) = delete;
    // Releases the lock; the file stays (Remove deletes it).
    ~TRecoveryFile();

    const QString &FileName() const { return fFileName; }
    // The diary the kept days belong to, as written (empty: a new diary).
    const QString &DiaryFileName() const { return fDiaryFileName; }
    QDateTime WrittenAt() const;
    // This is the file that a window on the diary aDiaryFileName keeps its
    // changes in (for a new diary, one of those that new diaries get).
    bool IsFileFor(const QString &aDiaryFileName) const;

    // Replaces the file's contents by aDays (atomically, as a save does),
    // encrypted with aKey (an encrypted diary's data key) when given.
    // Throws TFileError.
    void Write(const QString &aDiaryFileName, std::span<const TDay *const> aDays,
               const TDiaryKey *aKey = nullptr);
    // Reads the kept days into aKept (a new diary), an encrypted file with
    // aKey; false when the file is damaged or aKey does not open it, and
    // then aKept must not be used.
    bool Read(TDiary &aKept, const TDiaryKey *aKey = nullptr);
    // The file is encrypted: only its diary's key reads it, so it is never
    // offered without that diary, nor set aside as damaged without the key.
    bool IsEncrypted() const;
    void Remove();
    // A damaged file is moved out of the way under this name, kept.
    QString SetAside();

private:
    TLockFile::TResult Lock();

    std::shared_ptr<const TRecoveryFolder> fFolder;
    QString fName;
    QString fFileName;
    QString fDiaryFileName;
    TLockFile fLock;
};

} // namespace maplewick
