#include "merge/MergeBase.h"

#include "backups/BackupFiles.h"
#include "merge/DaysByDate.h"
#include "model/DiaryReader.h"

#include <QFileInfo>

#include <map>

namespace maplewick {
namespace {

// A version no later than the input: one being written now is later than
// every version, and a version of unknown time is later than any file.
bool writtenNoLater(const QDateTime &aVersion, const TMergeInput &aInput) {
    return !aInput.written.isValid() || (aVersion.isValid() && aVersion <= aInput.written);
}

// On some day that aVersion holds otherwise than aEarlier, aDiary holds what
// aEarlier held.
bool undoes(const TDaysByDate<TDay> &aDiary, const TDaysByDate<TDay> &aVersion,
            const TDaysByDate<TDay> &aEarlier) {
    const auto undone = [&](double aKey, const TDay *aChanged, const TDay *aBefore) {
        return !SameOrBothMissing(aChanged, aBefore) && SameOrBothMissing(aDiary.Find(aKey), aBefore);
    };
    for (const auto &[key, day] : aVersion.first) {
        if (undone(key, day, aEarlier.Find(key)))
            return true;
    }
    for (const auto &[key, day] : aEarlier.first) {
        if (!aVersion.Find(key) && undone(key, nullptr, day))
            return true;
    }
    return false;
}

// A candidate read, and its days by date.
struct TReadVersion {
    std::unique_ptr<TDiary> owned;
    const TDiary *diary = nullptr;
    TDaysByDate<TDay> days;
};

} // namespace

std::optional<TMergeBase> FindMergeBase(std::span<const TBaseCandidate> aCandidates, const TMergeInput &aOurs,
                                        const TMergeInput &aTheirs) {
    const TDaysByDate<TDay> ours = DaysByDate(aOurs.diary.fDB);
    const TDaysByDate<TDay> theirs = DaysByDate(aTheirs.diary.fDB);
    // Each candidate is read once; those that can not be read whole are
    // left out (nullptr).
    std::map<size_t, std::unique_ptr<TReadVersion>> read;
    const auto version = [&](size_t aIndex) -> TReadVersion * {
        auto found = read.find(aIndex);
        if (found != read.end())
            return found->second.get();
        const TBaseCandidate &candidate = aCandidates[aIndex];
        auto loaded = std::make_unique<TReadVersion>();
        if (candidate.fileName.isEmpty()) {
            loaded->diary = candidate.diary;
        } else {
            loaded->owned = std::make_unique<TDiary>();
            if (ReadDiaryFile(candidate.fileName, *loaded->owned))
                loaded->diary = loaded->owned.get();
        }
        if (loaded->diary)
            loaded->days = DaysByDate(loaded->diary->fDB);
        else
            loaded.reset();
        return read.emplace(aIndex, std::move(loaded)).first->second.get();
    };
    for (size_t i = 0; i < aCandidates.size(); ++i) {
        if (!writtenNoLater(aCandidates[i].written, aOurs) ||
            !writtenNoLater(aCandidates[i].written, aTheirs))
            continue;
        TReadVersion *candidate = version(i);
        if (!candidate)
            continue;
        TReadVersion *earlier = nullptr;
        for (size_t j = i + 1; j < aCandidates.size() && !earlier; ++j)
            earlier = version(j);
        if (!earlier || (!undoes(ours, candidate->days, earlier->days) &&
                         !undoes(theirs, candidate->days, earlier->days)))
            return TMergeBase{.candidate = i, .read = std::move(candidate->owned), .diary = candidate->diary};
        // Only what is older than this candidate is looked at again.
        read.erase(read.begin(), read.upper_bound(i));
    }
    return std::nullopt;
}

std::vector<TBaseCandidate> BackupCandidates(const QString &aDiaryFileName) {
    std::vector<TBaseCandidate> candidates;
    for (const TBackupFile &backup : FindBackups(aDiaryFileName))
        candidates.push_back(
            {.fileName = backup.fileName, .written = QFileInfo(backup.fileName).lastModified()});
    return candidates;
}

} // namespace maplewick
