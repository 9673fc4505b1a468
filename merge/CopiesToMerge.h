#pragma once

// The conflict copies a file-sync tool left beside a diary, sorted for the
// window that opened the diary: those whose merge would bring something the
// diary lacks, those that bring nothing more (taken in by a saved merge
// before, as MergedCopies remembers, or holding nothing the diary lacks),
// and those left alone because they can not be read whole, each with why.
// Every copy is read whole or not at all; none is ever written or removed
// here.

#include "merge/ConflictCopies.h"
#include "model/UnitDiary.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace maplewick {

struct TLeftAloneCopy {
    QString fileName;
    QString problem; // why it is not merged ("the file is damaged: ...")
};

struct TCopiesToMerge {
    std::vector<TConflictCopy> toMerge;    // newest first
    std::vector<TConflictCopy> nothingNew; // newest first
    std::vector<TLeftAloneCopy> leftAlone;

    bool Empty() const { return toMerge.empty() && nothingNew.empty() && leftAlone.empty(); }
};

// The copies beside aDiaryFileName, measured against aOurs, the diary as
// read from it (written at aOursWritten; invalid while it has unsaved
// changes).
TCopiesToMerge SortConflictCopies(const QString &aDiaryFileName, const TDiary &aOurs,
                                  const QDateTime &aOursWritten);

} // namespace maplewick
