#pragma once

// One window per diary: a window holds a lock file beside the diary (beside
// its target when the diary is a symlink) while it has the diary open, in
// Maplewick and in Maplewick Classic alike. A lock left behind by a process
// that no longer runs (a crash, a kill), and anything under the lock's name
// that is no lock (an empty or damaged file, a symlink, a named pipe), is
// taken over without a question.

#include "utils/LockFile.h"

#include <QString>

namespace maplewick {

class TDiaryLock {
public:
    // Held: this window has the diary now. HeldElsewhere: another running
    // window has it. Blocked: a folder, or a stale file that can not be
    // removed, has the lock's name. NotPossible: no lock file can be made
    // there (a read-only folder), and the diary opens unguarded.
    using TResult = TLockFile::TResult;

    explicit TDiaryLock(const QString &aFileName);
    TDiaryLock(const TDiaryLock &) = delete;
    TDiaryLock &operator=(const TDiaryLock &) = delete;

    // The lock, once held, goes when the object does.
    TResult TryLock();
    // Takes the lock from another computer (TLockFile::TakeOver).
    TResult TakeOver();

    // The lock file of a diary: its folder, ".", its file name, ".lock".
    static QString LockFileName(const QString &aFileName);

    // The diary this lock is for (symlinks followed).
    const QString &DiaryFileName() const { return fDiaryFileName; }
    // Its lock file: who holds it, what is in the way.
    const TLockFile &Lock() const { return fLock; }

private:
    QString fDiaryFileName;
    TLockFile fLock;
};

} // namespace maplewick
