#include "merge/DiaryMerge.h"

#include "merge/DayMerger.h"
#include "merge/DaysByDate.h"
#include "model/FilledDays.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace maplewick {
namespace {

template <class Diary> class TDiaryMerge {
    using Day = std::remove_reference_t<decltype(*std::declval<Diary>().fDB.front())>;

public:
    TDiaryMerge(const Diary *aBase, const Diary &aOurs, const Diary &aTheirs, const TConflictChooser &aChoose)
        : fChoose(aChoose) {
        if (aBase)
            fBase.emplace(DaysByDate(aBase->fDB));
        fOurs = DaysByDate(aOurs.fDB);
        fTheirs = DaysByDate(aTheirs.fDB);
        fOutcome.merged.fCopyright = aOurs.fCopyright;
        fOutcome.merged.fDB.reserve(aOurs.fDB.size());
    }

    TMergeOutcome<Diary> Run() && {
        auto ours = fOurs.first.begin();
        auto theirs = fTheirs.first.begin();
        // Both maps walked together in date order.
        while (ours != fOurs.first.end() || theirs != fTheirs.first.end()) {
            const bool takeOurs =
                theirs == fTheirs.first.end() || (ours != fOurs.first.end() && ours->first <= theirs->first);
            const bool takeTheirs =
                ours == fOurs.first.end() || (theirs != fTheirs.first.end() && theirs->first <= ours->first);
            const double key = takeOurs ? ours->first : theirs->first;
            Date(key, takeOurs ? ours->second : nullptr, takeTheirs ? theirs->second : nullptr);
            if (takeOurs)
                ++ours;
            if (takeTheirs)
                ++theirs;
        }
        KeepOthers();
        return std::move(fOutcome);
    }

private:
    void Date(double aKey, const Day *aOurs, const Day *aTheirs) {
        const Day *base = fBase ? fBase->Find(aKey) : nullptr;
        if (SameOrBothMissing(aOurs, aTheirs)) {
            Keep(*aOurs, aTheirs, base);
            return;
        }
        TMergedDay record{.date = aOurs ? aOurs->fDate : aTheirs->fDate};
        if (fBase && SameOrBothMissing(base, aOurs)) {
            record.kind = TDayMergeKind::Theirs;
            record.removed = !aTheirs;
            if (aTheirs)
                Keep(*aTheirs, base, aOurs);
        } else if (fBase && SameOrBothMissing(base, aTheirs)) {
            record.kind = TDayMergeKind::Ours;
            record.removed = !aOurs;
            if (aOurs)
                Keep(*aOurs, base, aTheirs);
        } else if (!fBase && (!aOurs || !aTheirs)) {
            // Empty against filled without a base: the filled day.
            record.kind = aOurs ? TDayMergeKind::Ours : TDayMergeKind::Theirs;
            Keep(aOurs ? *aOurs : *aTheirs, nullptr, nullptr);
        } else {
            // Changed on both sides; one of them may have deleted the day,
            // and then every difference is a conflict, as without a base.
            const Day empty(record.date);
            const bool deleted = !aOurs || !aTheirs;
            const Day *fieldBase = (!fBase || deleted) ? nullptr : (base ? base : &empty);
            TDayMerger<Day> merger(record.date, fChoose, fOutcome.conflicts, !aOurs, !aTheirs);
            std::unique_ptr<Day> merged =
                merger.Merge(fieldBase, aOurs ? *aOurs : empty, aTheirs ? *aTheirs : empty);
            RaiseCounters(*merged, base);
            record.kind = merger.Kind();
            record.removed = !IsDayFilled(*merged);
            if (!record.removed)
                fOutcome.merged.fDB.push_back(std::move(merged));
        }
        fOutcome.days.push_back(record);
    }

    // aDay as it is, its ID counters raised to those of the other sides'
    // days of its date, so that no ID any side gave is given again.
    void Keep(const Day &aDay, const Day *aOther1, const Day *aOther2) {
        std::unique_ptr<Day> copy = CopyOfMergedDay(aDay);
        RaiseCounters(*copy, aOther1);
        RaiseCounters(*copy, aOther2);
        fOutcome.merged.fDB.push_back(std::move(copy));
    }

    // The days matched with nothing: ours, then those of theirs that ours
    // does not hold alike. A day of a date that is a number goes to its
    // place (after the day of its date), the others last.
    void KeepOthers() {
        if (fOurs.others.empty() && fTheirs.others.empty())
            return;
        for (const Day *day : fOurs.others)
            fOutcome.merged.fDB.push_back(CopyOfMergedDay(*day));
        for (const Day *day : fTheirs.others) {
            const bool held = std::any_of(fOurs.others.begin(), fOurs.others.end(),
                                          [&](const Day *aOurs) { return SameDayContent(*aOurs, *day); });
            if (!held)
                fOutcome.merged.fDB.push_back(CopyOfMergedDay(*day));
        }
        auto &days = fOutcome.merged.fDB;
        const auto numbered = std::stable_partition(
            days.begin(), days.end(), [](const auto &day) { return std::isfinite(day->fDate); });
        std::stable_sort(days.begin(), numbered, [](const auto &a, const auto &b) {
            return std::trunc(a->fDate) < std::trunc(b->fDate);
        });
    }

    const TConflictChooser &fChoose;
    std::optional<TDaysByDate<Day>> fBase;
    TDaysByDate<Day> fOurs;
    TDaysByDate<Day> fTheirs;
    TMergeOutcome<Diary> fOutcome;
};

} // namespace

template <class Diary> qsizetype TMergeOutcome<Diary>::OpenConflicts() const {
    return std::count_if(conflicts.begin(), conflicts.end(),
                         [](const TMergeConflict &aConflict) { return !aConflict.choice; });
}

template struct TMergeOutcome<TDiary>;
template struct TMergeOutcome<classic::TDiary>;

TMergeOutcome<TDiary> MergeDiaries(const TDiary *aBase, const TDiary &aOurs, const TDiary &aTheirs,
                                   const TConflictChooser &aChoose) {
    return TDiaryMerge<TDiary>(aBase, aOurs, aTheirs, aChoose).Run();
}

TMergeOutcome<classic::TDiary> MergeDiaries(const classic::TDiary *aBase, const classic::TDiary &aOurs,
                                            const classic::TDiary &aTheirs, const TConflictChooser &aChoose) {
    return TDiaryMerge<classic::TDiary>(aBase, aOurs, aTheirs, aChoose).Run();
}

TConflictChooser ChooseAlways(TMergeSide aSide) {
    return [aSide](const TMergeConflict &) { return std::optional<TMergeSide>(aSide); };
}

} // namespace maplewick
