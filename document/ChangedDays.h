#pragma once

// The days of the open diary changed since it was opened or last saved: what
// the crash-recovery file keeps. Days are noted by address while they are in
// the diary; a changed day that a save drops (it held nothing any more) is
// kept as its date, and counts as an empty day.

#include "model/UnitDiary.h"

#include <set>
#include <vector>

namespace maplewick {

class TChangedDays {
public:
    void Note(const TDay &aDay);
    // aDay leaves the diary; if it was changed, its date stays noted.
    void NoteRemoved(const TDay &aDay);
    void Clear();
    bool Empty() const { return fDays.empty() && fRemovedDates.empty(); }
    bool Contains(const TDay &aDay) const { return fDays.contains(&aDay); }

    // The changed days in the diary, in the order they were first noted.
    const std::vector<const TDay *> &Days() const { return fOrder; }
    // The dates of changed days that are no longer in the diary.
    const std::vector<TDateTime> &RemovedDates() const { return fRemovedDates; }

private:
    std::set<const TDay *> fDays;
    std::vector<const TDay *> fOrder;
    std::vector<TDateTime> fRemovedDates;
};

} // namespace maplewick
