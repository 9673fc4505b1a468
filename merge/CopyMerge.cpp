#include "merge/CopyMerge.h"

#include "backups/BackupSummary.h"

#include <QFileInfo>

#include <algorithm>

namespace maplewick {

bool TOtherDiary::BringsChanges() const {
    return diary && std::any_of(preview.days.begin(), preview.days.end(),
                                [](const TMergedDay &aDay) { return aDay.kind != TDayMergeKind::Ours; });
}

TOtherDiary PrepareOtherDiary(const QString &aFileName, const TDiary &aOurs, const QDateTime &aOursWritten,
                              std::span<const TBaseCandidate> aCandidates) {
    TOtherDiary other;
    other.fileName = aFileName;
    auto diary = std::make_unique<TDiary>();
    // Read as a backup is: never through a pipe or a device, and only whole.
    QString problem;
    switch (ReadBackup(aFileName, *diary, problem)) {
    case TBackupRead::Whole:
        break;
    case TBackupRead::NotAFile:
        other.problem = QStringLiteral("it is not a file");
        return other;
    case TBackupRead::Damaged:
        other.problem = problem;
        return other;
    }
    const TMergeInput ours{.diary = aOurs, .written = aOursWritten};
    const TMergeInput theirs{.diary = *diary, .written = QFileInfo(aFileName).lastModified()};
    other.base = FindMergeBase(aCandidates, ours, theirs);
    if (other.base)
        other.baseFileName = aCandidates[other.base->candidate].fileName;
    other.preview = MergeDiaries(other.base ? other.base->diary : nullptr, aOurs, *diary);
    other.diary = std::move(diary);
    return other;
}

} // namespace maplewick
