#pragma once

// The order in which the activity lists show (and store) their entries:
// from time, then to time, each reduced to whole seconds of the day; then the
// title by UTF-16 code units; for shopping trips then the amount.

#include "model/UnitDiary.h"

#include <QStringView>

#include <algorithm>

namespace maplewick {

// The time of day of aTime in whole seconds; milliseconds and the date part
// are dropped.
int TimeOfDaySeconds(TDateTime aTime);

// Ordinal comparison of UTF-16 code units: case-sensitive, a string before
// its extensions.
bool TitleBefore(QStringView aLeft, QStringView aRight);

// Numeric order in which NaN sorts after every number, so that a corrupt
// amount cannot break the sort.
bool AmountBefore(double aLeft, double aRight);

template <class Traits>
bool EntryBefore(const typename Traits::Entry &aLeft, const typename Traits::Entry &aRight) {
    if (const int l = TimeOfDaySeconds(aLeft.fFromTime), r = TimeOfDaySeconds(aRight.fFromTime); l != r)
        return l < r;
    if (const int l = TimeOfDaySeconds(aLeft.fToTime), r = TimeOfDaySeconds(aRight.fToTime); l != r)
        return l < r;
    const QString &leftTitle = aLeft.*Traits::kTitle;
    const QString &rightTitle = aRight.*Traits::kTitle;
    if (leftTitle != rightTitle)
        return TitleBefore(leftTitle, rightTitle);
    if constexpr (Traits::kHasAmount)
        return AmountBefore(aLeft.*Traits::kAmount, aRight.*Traits::kAmount);
    return false;
}

// Sorts the day's own list; entries equal in every key may end in either order.
template <class Traits> void SortEntries(TOwnedList<typename Traits::Entry> &aList) {
    std::sort(aList.begin(), aList.end(),
              [](const auto &aLeft, const auto &aRight) { return EntryBefore<Traits>(*aLeft, *aRight); });
}

} // namespace maplewick
