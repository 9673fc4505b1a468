#pragma once

// What the window knows about the file of its diary (nothing for a new
// diary): the lock that keeps other windows from opening the same diary, and
// the file as it was when it was read or last written, so that a change by
// another program is noticed before a save overwrites it.

#include "utils/DiaryLock.h"
#include "utils/FileIdentity.h"

#include <QString>

#include <memory>

namespace maplewick {

class TDiaryFileGuard {
public:
    // Makes aFileName the diary's file, holding its lock in place of the
    // previous one. When another window holds it (HeldElsewhere), or what has
    // the lock's name can not be taken over (Blocked), nothing changes and
    // Refused() tells about that lock. A lock that cannot be made at all (a
    // read-only folder) leaves the file unguarded: NotPossible, and the file
    // is taken.
    TDiaryLock::TResult Take(const QString &aFileName);
    // Take, the lock taken from another computer that holds it (after the
    // user agreed); a lock of this computer is not taken.
    TDiaryLock::TResult TakeOver(const QString &aFileName);
    // The lock the last Take could not have; nullptr after one that took it.
    const TDiaryLock *Refused() const { return fRefused.get(); }
    // A new diary: no file, no lock.
    void Forget();

    // The file as it is now is the one the window knows.
    void NoteOnDisk();
    // The file as it was then (aOnDisk, of the diary's file) is the one the
    // window knows: its contents were merged into the diary.
    void NoteOnDisk(const TFileIdentity &aOnDisk) { fOnDisk = aOnDisk; }
    // The diary's file is aFileName, and the file under that name is not the
    // one the window read or wrote last: another program wrote or replaced
    // it. A file that is gone counts as unchanged (a save only recreates it).
    bool ChangedOnDisk(const QString &aFileName) const;

private:
    TDiaryLock::TResult Take(const QString &aFileName, bool aTakeOver);

    QString fFileName; // with its symlinks followed; empty for a new diary
    std::unique_ptr<TDiaryLock> fLock;
    std::unique_ptr<TDiaryLock> fRefused;
    TFileIdentity fOnDisk;
};

} // namespace maplewick
