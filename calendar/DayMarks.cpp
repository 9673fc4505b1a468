#include "calendar/DayMarks.h"

#include "model/DateTimeConv.h"
#include "model/FilledDays.h"

namespace maplewick {

namespace {

bool hasPicture(const TDay &aDay) {
    return !aDay.fPicture.isEmpty();
}

bool hasPicture(const classic::TDay &) {
    return false;
}

template <class Day> TDayMarks marksBetween(const TOwnedList<Day> &aDays, QDate aFirst, QDate aLast) {
    TDayMarks marks;
    for (const auto &day : aDays) {
        const QDate date = ToQDate(day->fDate);
        if (date < aFirst || aLast < date || !IsDayFilled(*day))
            continue;
        TDayMark &mark = marks[date];
        mark.filled = true;
        mark.picture = mark.picture || hasPicture(*day);
    }
    return marks;
}

} // namespace

TDayMarks DayMarksBetween(const TOwnedList<TDay> &aDays, QDate aFirst, QDate aLast) {
    return marksBetween(aDays, aFirst, aLast);
}

TDayMarks DayMarksBetween(const TOwnedList<classic::TDay> &aDays, QDate aFirst, QDate aLast) {
    return marksBetween(aDays, aFirst, aLast);
}

template <class Day>
TDayMarks WindowDayMarks(const TOwnedList<Day> &aDays, const Day *aShown, QDate aFirst, QDate aLast,
                         const std::function<TDayMark()> &aShownMark) {
    TDayMarks marks = DayMarksBetween(aDays, aFirst, aLast);
    if (!aShown)
        return marks;
    const QDate shown = ToQDate(aShown->fDate);
    if (shown < aFirst || aLast < shown)
        return marks;
    if (const TDayMark mark = aShownMark(); mark.filled)
        marks[shown] = mark;
    else
        marks.erase(shown);
    return marks;
}

template TDayMarks WindowDayMarks(const TOwnedList<TDay> &, const TDay *, QDate, QDate,
                                  const std::function<TDayMark()> &);
template TDayMarks WindowDayMarks(const TOwnedList<classic::TDay> &, const classic::TDay *, QDate, QDate,
                                  const std::function<TDayMark()> &);

} // namespace maplewick
