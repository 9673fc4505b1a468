#pragma once

// The conflict copies of a diary beside it: what a file-sync tool leaves when
// two machines changed the diary and it could keep only one of them under
// the diary's name. The other goes beside it under a name the tool makes of
// the diary's ("Diary" and ".Maplewick" below):
//
//   Syncthing          Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick
//   Nextcloud          Diary (conflicted copy 2026-12-21 093000).Maplewick
//   Dropbox            Diary (Laptop's conflicted copy 2026-12-21).Maplewick
//                      Diary (Laptop's conflicted copy 2026-12-21 (1)).Maplewick
//                      Diary (conflicted copy 2026-12-21).Maplewick
//   ownCloud (older)   Diary_conflict-20261221-093000.Maplewick
//   Seafile            Diary (SFConflict anna@example.org 2026-12-21-09-30-00).Maplewick
//
// A copy of a copy (the tool's mark twice) counts too; a conflict copy of a
// dated backup ("2026-12-20--Diary.sync-conflict-...") is a backup's, not
// the diary's.

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace maplewick {

struct TConflictCopy {
    QString fileName;  // full path
    QDateTime stamped; // the date (and time) in the name, when it is a real one
    QString device;    // the machine or user the name gives ("Laptop", "ABCDEFG"), if any
};

// The copy's name, when aCandidate is named as a conflict copy of the diary
// aDiaryFileName by one of the patterns above (file names or full paths).
std::optional<TConflictCopy> ConflictCopyOf(const QString &aDiaryFileName, const QString &aCandidate);

// The conflict copies beside the diary that are regular files, newest first
// (by the time they were last written). Reads names only, never contents.
std::vector<TConflictCopy> FindConflictCopies(const QString &aDiaryFileName);

} // namespace maplewick
