#include "merge/CopiesToMerge.h"

#include "merge/CopyMerge.h"
#include "merge/MergeBase.h"
#include "merge/MergedCopies.h"

namespace maplewick {

TCopiesToMerge SortConflictCopies(const QString &aDiaryFileName, const TDiary &aOurs,
                                  const QDateTime &aOursWritten) {
    TCopiesToMerge sorted;
    std::vector<TConflictCopy> copies = FindConflictCopies(aDiaryFileName);
    if (copies.empty())
        return sorted;
    const std::vector<TBaseCandidate> candidates = BackupCandidates(aDiaryFileName);
    for (TConflictCopy &copy : copies) {
        if (MergedBefore(aDiaryFileName, copy.fileName)) {
            sorted.nothingNew.push_back(std::move(copy));
            continue;
        }
        const TOtherDiary other = PrepareOtherDiary(copy.fileName, aOurs, aOursWritten, candidates);
        if (!other.problem.isEmpty())
            sorted.leftAlone.push_back({.fileName = copy.fileName, .problem = other.problem});
        else if (other.BringsChanges())
            sorted.toMerge.push_back(std::move(copy));
        else
            sorted.nothingNew.push_back(std::move(copy));
    }
    return sorted;
}

} // namespace maplewick
