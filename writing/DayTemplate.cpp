#include "writing/DayTemplate.h"

#include "model/DayCopy.h"
#include "model/DayFields.h"
#include "model/FilledDays.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace maplewick {

namespace {

template <class Value> bool isEmptyValue(const Value &aValue) {
    if constexpr (std::is_same_v<Value, QString>)
        return aValue.isEmpty();
    else if constexpr (std::is_same_v<Value, double>)
        return aValue == 0.0; // NaN is a value, not an empty field
    else
        return aValue == Value{};
}

constexpr double kSecond = 1.0 / 86400.0;

template <class Entry, class Title>
void addMissing(const TOwnedList<Entry> &aFrom, TOwnedList<Entry> &aTo, qint64 &aLastID, Title aTitle,
                bool &aChanged) {
    for (const auto &entry : aFrom) {
        const bool held = std::ranges::any_of(aTo, [&](const auto &aHeld) {
            return aHeld.get()->*aTitle == entry.get()->*aTitle &&
                   std::abs(aHeld->fFromTime - entry->fFromTime) < kSecond;
        });
        if (held)
            continue;
        Entry &added = AddEntry(aTo, aLastID);
        const qint64 id = added.fID;
        added = *entry;
        added.fID = id;
        aChanged = true;
    }
}

} // namespace

bool ApplyTemplate(const TDay &aTemplate, TDay &aDay) {
    bool changed = false;
    for (const TDayField<TDay> &field : DayFields()) {
        std::visit(
            [&](auto aMember) {
                if (isEmptyValue(aDay.*aMember) && !isEmptyValue(aTemplate.*aMember)) {
                    aDay.*aMember = aTemplate.*aMember;
                    changed = true;
                }
            },
            field.member);
    }
    addMissing(aTemplate.fTasks, aDay.fTasks, aDay.fLastTaskID, &TTask::fTask, changed);
    addMissing(aTemplate.fConversations, aDay.fConversations, aDay.fLastConversationID,
               &TConversation::fTitle, changed);
    addMissing(aTemplate.fShoppings, aDay.fShoppings, aDay.fLastShoppingID, &TShopping::fShop, changed);
    return changed;
}

TDayTemplates::TDayTemplates() {
    for (auto &slot : fSlots)
        slot = std::make_unique<TDay>(0.0);
}

TDayTemplates::TDayTemplates(const TDayTemplates &aOther) : fApplyToNewDays(aOther.fApplyToNewDays) {
    for (int k = 0; k < kSlots; ++k)
        fSlots.at(k) = std::make_unique<TDay>(CopyOfDay(aOther.Slot(k)));
}

TDayTemplates &TDayTemplates::operator=(const TDayTemplates &aOther) {
    if (this != &aOther) {
        TDayTemplates copy(aOther);
        *this = std::move(copy);
    }
    return *this;
}

TDayTemplates::~TDayTemplates() = default;

const TDay *TDayTemplates::For(QDate aDate) const {
    if (!aDate.isValid())
        return nullptr;
    if (const TDay &weekday = Slot(aDate.dayOfWeek()); IsDayFilled(weekday))
        return &weekday;
    if (const TDay &all = Slot(kAllDays); IsDayFilled(all))
        return &all;
    return nullptr;
}

QString TemplateSlotName(int aSlot) {
    if (aSlot == TDayTemplates::kAllDays)
        return QStringLiteral("All days");
    // The window's weekday names are English, as its captions are.
    return QLocale(QLocale::English).standaloneDayName(aSlot, QLocale::LongFormat);
}

} // namespace maplewick
