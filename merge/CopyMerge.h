#pragma once

// A diary of another machine (a conflict copy a sync tool left beside the
// diary, or the file another machine wrote over the diary's name) made ready
// to be merged into the open diary: read whole or not at all, its common
// earlier version found among the versions this machine kept, and the merge
// worked out with every conflict open, for the window to show.

#include "merge/DiaryMerge.h"
#include "merge/MergeBase.h"
#include "model/UnitDiary.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace maplewick {

struct TOtherDiary {
    QString fileName;
    // Empty when the file was read whole; else why it is left alone
    // ("the file is damaged: ...").
    QString problem;
    std::unique_ptr<TDiary> diary;
    std::optional<TMergeBase> base;
    // The base's file name, empty when the base is none or the diary held
    // in memory.
    QString baseFileName;
    // With every conflict open.
    TMergeOutcome<TDiary> preview;

    // The merge would change the open diary: some day would take something
    // of the other side, or holds a conflict. A copy merged before brings
    // nothing more.
    bool BringsChanges() const;
};

// Reads aFileName as the other side of a merge into aOurs (written at
// aOursWritten; invalid while it has unsaved changes), its base looked for
// among aCandidates (newest first).
TOtherDiary PrepareOtherDiary(const QString &aFileName, const TDiary &aOurs, const QDateTime &aOursWritten,
                              std::span<const TBaseCandidate> aCandidates);

} // namespace maplewick
