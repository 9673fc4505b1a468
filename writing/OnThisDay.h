#pragma once

// The same date in earlier years: the days of the diary that hold something
// on the date shown, one per year, newest first.

#include "model/UnitDiary.h"

#include <QDate>
#include <QString>

#include <vector>

namespace maplewick {

struct TOnThisDay {
    QDate date;
    // The first text of the day (its thoughts, else what happened, else a
    // meal, else its first entry's title), on one line, shortened.
    QString snippet;
    double morningWeight = 0; // 0: not read
    // 29 February shown, and this year has none: its 28 February instead.
    bool leapDayStandIn = false;
};

// The filled days of aDays with aShown's month and day in the years before
// aShown's, newest first. For 29 February the years without one give their
// 28 February. aDays need not be sorted.
std::vector<TOnThisDay> OnThisDay(const TOwnedList<TDay> &aDays, QDate aShown, qsizetype aSnippetLength = 80);

// The first text of aDay as OnThisDay shows it.
QString DaySnippet(const TDay &aDay, qsizetype aLength);

} // namespace maplewick
