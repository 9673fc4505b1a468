#pragma once

// One window per diary: a window holds a lock file beside the diary (beside
// its target when the diary is a symlink) while it has the diary open, in
// Maplewick and in Maplewick Classic alike. A lock left behind by a process
// that no longer runs (a crash, a kill) is taken over without a question.

#include <QLockFile>
#include <QString>

namespace maplewick {

class TDiaryLock {
public:
    enum class TResult {
        Held,          // this window has the diary now
        HeldElsewhere, // another running window has it
        NotPossible,   // no lock file can be made there (a read-only folder): the diary opens unguarded
    };

    explicit TDiaryLock(const QString &aFileName);
    TDiaryLock(const TDiaryLock &) = delete;
    TDiaryLock &operator=(const TDiaryLock &) = delete;

    // The lock, once held, goes when the object does.
    TResult TryLock();

    // The lock file of a diary: its folder, ".", its file name, ".lock".
    static QString LockFileName(const QString &aFileName);

    // The diary this lock is for (symlinks followed).
    const QString &DiaryFileName() const { return fDiaryFileName; }

private:
    QString fDiaryFileName;
    QLockFile fLock;
};

} // namespace maplewick
