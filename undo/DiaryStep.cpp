#include "undo/DiaryStep.h"

#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "writing/DayBytes.h"

#include <algorithm>
#include <unordered_map>

namespace maplewick {

namespace {

// The first day of each date in aDays, by its date's day number.
std::unordered_map<qint64, TDay *> daysByDate(const TOwnedList<TDay> &aDays) {
    std::unordered_map<qint64, TDay *> days;
    days.reserve(aDays.size());
    for (const auto &day : aDays)
        days.try_emplace(ToQDate(day->fDate).toJulianDay(), day.get());
    return days;
}

// Where the diary's first day of aDate is, or where one would go: found by
// halves in a diary in date order, else by a walk (a new day then goes to
// the end).
struct TPlace {
    TOwnedList<TDay>::iterator at;
    bool held = false;
};

TPlace placeOf(TDiary &aDiary, QDate aDate) {
    TOwnedList<TDay> &days = aDiary.fDB;
    const TDateTime date = FromQDate(aDate);
    if (InDateOrder(aDiary)) {
        const auto at = std::partition_point(days.begin(), days.end(),
                                             [&](const auto &aDay) { return DayBefore(aDay->fDate, date); });
        return {.at = at, .held = at != days.end() && SameDay((*at)->fDate, date)};
    }
    const auto at = std::ranges::find_if(days, [&](const auto &aDay) { return SameDay(aDay->fDate, date); });
    return {.at = at, .held = at != days.end()};
}

TDay *dayOf(TDiary &aDiary, QDate aDate) {
    const TPlace place = placeOf(aDiary, aDate);
    return place.held ? place.at->get() : nullptr;
}

// A missing day and an empty one (made when a date is shown) are the same
// to the user; their counters are not (they number the next entries).
bool sameContent(const TDay *a, const TDay *b) {
    if (!a && !b)
        return true;
    if (!a || !b) {
        const TDay &held = a ? *a : *b;
        return DayBytes(held) == DayBytes(TDay(held.fDate));
    }
    return DayBytes(*a) == DayBytes(*b);
}

} // namespace

std::unique_ptr<TDiaryStep> TDiaryStep::After(TDiary &aDiary, TDaysBefore aBefore, const QString &aText) {
    std::vector<TChange> changes;
    const auto keep = [&](QDate aDate, std::unique_ptr<TDay> aWas, const TDay *aNow) {
        if (sameContent(aWas.get(), aNow))
            return;
        changes.push_back({.date = aDate,
                           .before = std::move(aWas),
                           .after = aNow ? std::make_unique<TDay>(CopyOfDay(*aNow)) : nullptr});
    };
    if (aBefore.IsWhole()) {
        // Every date of either side, the diary's own order first.
        std::unordered_map<qint64, TDay *> now = daysByDate(aDiary.fDB);
        std::unordered_map<qint64, std::unique_ptr<TDay>> was;
        for (auto &kept : aBefore.Days())
            was.try_emplace(kept.date.toJulianDay(), std::move(kept.day));
        for (const auto &day : aDiary.fDB) {
            const QDate date = ToQDate(day->fDate);
            const auto first = now.find(date.toJulianDay());
            if (first == now.end() || first->second != day.get())
                continue; // a second day of the date
            now.erase(first);
            auto held = was.find(date.toJulianDay());
            keep(date, held == was.end() ? nullptr : std::move(held->second), day.get());
            if (held != was.end())
                was.erase(held);
        }
        for (auto &kept : aBefore.Days()) {
            auto held = was.find(kept.date.toJulianDay());
            if (held != was.end()) {
                keep(kept.date, std::move(held->second), nullptr);
                was.erase(held);
            }
        }
    } else {
        for (auto &kept : aBefore.Days())
            keep(kept.date, std::move(kept.day), dayOf(aDiary, kept.date));
    }
    if (changes.empty())
        return nullptr;
    return std::unique_ptr<TDiaryStep>(new TDiaryStep(aDiary, std::move(changes), aText));
}

TDiaryStep::TDiaryStep(TDiary &aDiary, std::vector<TChange> aChanges, const QString &aText)
    : fDiary(aDiary), fChanges(std::move(aChanges)) {
    setText(aText);
}

void TDiaryStep::undo() {
    Apply(true);
}

void TDiaryStep::redo() {
    if (fDone) {
        fDone = false; // pushed after the change was made
        return;
    }
    Apply(false);
}

void TDiaryStep::Apply(bool aBefore) {
    TOwnedList<TDay> &days = fDiary.fDB;
    // Many changes (a whole diary's) find their days at once.
    const bool many = fChanges.size() > 8;
    std::unordered_map<qint64, TDay *> byDate;
    if (many)
        byDate = daysByDate(days);
    std::vector<const TDay *> gone;
    for (const TChange &change : fChanges) {
        const TDay *wanted = aBefore ? change.before.get() : change.after.get();
        TDay *held = nullptr;
        if (many) {
            const auto found = byDate.find(change.date.toJulianDay());
            held = found == byDate.end() ? nullptr : found->second;
        } else {
            held = dayOf(fDiary, change.date);
        }
        if (!wanted) {
            if (held)
                gone.push_back(held);
        } else if (held) {
            *held = CopyOfDay(*wanted);
        } else {
            // In its place in a diary in date order, which stays in order.
            const bool ordered = InDateOrder(fDiary);
            const TPlace place = placeOf(fDiary, change.date);
            days.insert(ordered ? place.at : days.end(), std::make_unique<TDay>(CopyOfDay(*wanted)));
            if (ordered)
                fDiary.fSortedDays = {days.data(), days.size()};
        }
    }
    if (!gone.empty()) {
        if (fLeaving) {
            for (const TDay *day : gone)
                fLeaving(*day);
        }
        const bool ordered = InDateOrder(fDiary);
        std::erase_if(
            days, [&gone](const auto &aDay) { return std::ranges::find(gone, aDay.get()) != gone.end(); });
        fDiary.fSortedDays = ordered ? TSortedDays{days.data(), days.size()} : TSortedDays{};
    }
    if (fApplied)
        fApplied(Dates());
}

std::vector<QDate> TDiaryStep::Dates() const {
    std::vector<QDate> dates;
    dates.reserve(fChanges.size());
    for (const TChange &change : fChanges)
        dates.push_back(change.date);
    return dates;
}

} // namespace maplewick
