#include "FilledDays.h"

#include "DayFields.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace maplewick {

namespace {

// The table's members split by type once, so the test of a day runs plain
// loops instead of visiting every row (Save and the buttons test every day).
struct TFieldsByType {
    std::vector<QString TDay::*> texts;
    std::vector<double TDay::*> decimals;
    std::vector<bool TDay::*> flags;
    std::vector<qint32 TDay::*> integers;
};

const TFieldsByType &fieldsByType() {
    static const TFieldsByType fields = [] {
        TFieldsByType result;
        for (const TDayField<TDay> &field : DayFields())
            std::visit(
                [&](auto aMember) {
                    using M = decltype(aMember);
                    if constexpr (std::is_same_v<M, QString TDay::*>)
                        result.texts.push_back(aMember);
                    else if constexpr (std::is_same_v<M, double TDay::*>)
                        result.decimals.push_back(aMember);
                    else if constexpr (std::is_same_v<M, bool TDay::*>)
                        result.flags.push_back(aMember);
                    else
                        result.integers.push_back(aMember);
                },
                field.member);
        return result;
    }();
    return fields;
}

auto position(const OwnedList<TDay> &aDays, const TDay &aDay) {
    return std::find_if(aDays.begin(), aDays.end(), [&](const auto &day) { return day.get() == &aDay; });
}

} // namespace

bool IsDayFilled(const TDay &aDay) {
    if (!aDay.fPicture.isEmpty() || !aDay.fTasks.empty() || !aDay.fConversations.empty() ||
        !aDay.fShoppings.empty())
        return true;
    const TFieldsByType &fields = fieldsByType();
    const auto any = [&](const auto &aMembers, auto aFilled) {
        return std::any_of(aMembers.begin(), aMembers.end(),
                           [&](auto aMember) { return aFilled(aDay.*aMember); });
    };
    return any(fields.texts, [](const QString &aText) { return !aText.isEmpty(); }) ||
           any(fields.decimals, [](double aValue) { return !(aValue == 0); }) || // NaN is not zero
           any(fields.flags, [](bool aFlag) { return aFlag; }) ||
           any(fields.integers, [](qint32 aValue) { return aValue != 0; });
}

TDay *FirstFilledDay(const OwnedList<TDay> &aDays) {
    const auto found =
        std::find_if(aDays.begin(), aDays.end(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.end() ? nullptr : found->get();
}

TDay *LastFilledDay(const OwnedList<TDay> &aDays) {
    const auto found =
        std::find_if(aDays.rbegin(), aDays.rend(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.rend() ? nullptr : found->get();
}

TDay *NextFilledDay(const OwnedList<TDay> &aDays, const TDay &aCurrent) {
    const auto current = position(aDays, aCurrent);
    if (current == aDays.end())
        return nullptr;
    if (current + 1 == aDays.end())
        return LastFilledDay(aDays);
    const auto found =
        std::find_if(current + 1, aDays.end(), [](const auto &day) { return IsDayFilled(*day); });
    return found == aDays.end() ? nullptr : found->get();
}

TDay *PreviousFilledDay(const OwnedList<TDay> &aDays, const TDay &aCurrent) {
    const auto current = position(aDays, aCurrent);
    if (current == aDays.end())
        return nullptr;
    TDay *result = nullptr;
    for (auto it = aDays.begin(); it != current + 1; ++it) {
        if (!IsDayFilled(**it))
            continue;
        if (SameDay((*it)->fDate, aCurrent.fDate))
            break;
        result = it->get();
    }
    return result;
}

} // namespace maplewick
