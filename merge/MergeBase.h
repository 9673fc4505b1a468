#pragma once

// The common earlier version of two diaries that a three-way merge needs,
// chosen among the versions this machine kept: the diary as the window read
// it (held in memory) and the dated backups beside it, newest first.
//
// Files carry no history, so whether a version is an ancestor of a diary is
// judged by two signs that a version is not, and a version showing either is
// passed over for the next older one (an older ancestor only makes more
// changes look like changes made on both sides; a version that is no
// ancestor makes a change one side never saw look like one the other side
// undid, and that would be lost):
//   - it was written after one of the two diaries (a backup keeps the
//     modification time of the diary it was made of, a sync tool's copy
//     keeps the time the other machine wrote it);
//   - one of the two diaries undoes it: a day that this version changed
//     against the next older one is, in the diary, back as it was before
//     (what a diary made from an older version looks like).
// When no version passes, there is no base and the merge is two-way.

#include "model/UnitDiary.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace maplewick {

struct TBaseCandidate {
    // A file to read (a dated backup); or, when empty, the diary below.
    QString fileName;
    const TDiary *diary = nullptr;
    QDateTime written; // when this version was written (its file's modification time)
};

// One of the two diaries to merge, and when it was written (invalid: it is
// being written now, as an open diary with unsaved changes).
struct TMergeInput {
    const TDiary &diary;
    QDateTime written;
};

struct TMergeBase {
    size_t candidate = 0;          // which of the candidates it is
    std::unique_ptr<TDiary> read;  // the diary read from its file, if it was one
    const TDiary *diary = nullptr; // the base: read.get() or the candidate's diary
};

// aCandidates newest first. A file that can not be read whole (damaged,
// written by a newer Maplewick, gone) is passed over.
std::optional<TMergeBase> FindMergeBase(std::span<const TBaseCandidate> aCandidates, const TMergeInput &aOurs,
                                        const TMergeInput &aTheirs);

// The dated backups beside the diary as candidates, newest first.
std::vector<TBaseCandidate> BackupCandidates(const QString &aDiaryFileName);

} // namespace maplewick
