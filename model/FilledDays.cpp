#include "model/FilledDays.h"

#include "model/DayFields.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace maplewick {

namespace {

// The table's members split by type once, so the test of a day runs plain
// loops instead of visiting every row (Save and the buttons test every day).
template <class Day> struct TFieldsByType {
    std::vector<QString Day::*> texts;
    std::vector<double Day::*> decimals;
    std::vector<bool Day::*> flags;
    std::vector<qint32 Day::*> integers;
};

template <class Day> TFieldsByType<Day> splitByType(std::span<const TDayField<Day>> aFields) {
    TFieldsByType<Day> result;
    for (const TDayField<Day> &field : aFields)
        std::visit(
            [&](auto aMember) {
                using M = decltype(aMember);
                if constexpr (std::is_same_v<M, QString Day::*>)
                    result.texts.push_back(aMember);
                else if constexpr (std::is_same_v<M, double Day::*>)
                    result.decimals.push_back(aMember);
                else if constexpr (std::is_same_v<M, bool Day::*>)
                    result.flags.push_back(aMember);
                else
                    result.integers.push_back(aMember);
            },
            field.member);
    return result;
}

// Whether any plain field of the day holds something.
template <class Day> bool anyFieldFilled(const Day &aDay, const TFieldsByType<Day> &aFields) {
    const auto any = [&](const auto &aMembers, auto aFilled) {
        return std::any_of(aMembers.begin(), aMembers.end(),
                           [&](auto aMember) { return aFilled(aDay.*aMember); });
    };
    return any(aFields.texts, [](const QString &aText) { return !aText.isEmpty(); }) ||
           any(aFields.decimals, [](double aValue) { return !(aValue == 0); }) || // NaN is not zero
           any(aFields.flags, [](bool aFlag) { return aFlag; }) ||
           any(aFields.integers, [](qint32 aValue) { return aValue != 0; });
}

auto position(const TOwnedList<TDay> &aDays, const TDay &aDay) {
    return std::find_if(aDays.begin(), aDays.end(), [&](const auto &day) { return day.get() == &aDay; });
}

} // namespace

bool IsDayFilled(const TDay &aDay) {
    if (!aDay.fPicture.isEmpty() || !aDay.fTasks.empty() || !aDay.fConversations.empty() ||
        !aDay.fShoppings.empty())
        return true;
    static const TFieldsByType<TDay> fields = splitByType(DayFields());
    return anyFieldFilled(aDay, fields);
}

bool IsDayFilled(const classic::TDay &aDay) {
    static const TFieldsByType<classic::TDay> fields = splitByType(ClassicDayFields());
    return anyFieldFilled(aDay, fields);
}

TDay *FirstFilledDay(const TOwnedList<TDay> &aDays) {
    const auto found =
        std::find_if(aDays.begin(), aDays.end(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.end() ? nullptr : found->get();
}

TDay *LastFilledDay(const TOwnedList<TDay> &aDays) {
    const auto found =
        std::find_if(aDays.rbegin(), aDays.rend(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.rend() ? nullptr : found->get();
}

TDay *NextFilledDay(const TOwnedList<TDay> &aDays, const TDay &aCurrent) {
    const auto current = position(aDays, aCurrent);
    if (current == aDays.end())
        return nullptr;
    if (current + 1 == aDays.end())
        return LastFilledDay(aDays);
    const auto found =
        std::find_if(current + 1, aDays.end(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.end() ? nullptr : found->get();
}

TDay *PreviousFilledDay(const TOwnedList<TDay> &aDays, const TDay &aCurrent) {
    const auto current = position(aDays, aCurrent);
    if (current == aDays.end())
        return nullptr;
    // The scan from the start ends at the first filled day of the current
    // day's date (or after the current day); the result is the last filled
    // day of another date before that end. Searched backwards from the end,
    // so only the days of the current date and those between the result and
    // the end are tested for content, not every day from the start.
    const auto sameDate = [&](const auto &day) { return SameDay(day->fDate, aCurrent.fDate); };
    auto end = std::find_if(aDays.begin(), current + 1,
                            [&](const auto &day) { return sameDate(day) && IsDayFilled(*day); });
    while (end != aDays.begin()) {
        --end;
        if (!sameDate(*end) && IsDayFilled(**end))
            return end->get();
    }
    return nullptr;
}

} // namespace maplewick
