#pragma once

// Day templates: a day's usual fields and entries, one template for all days
// and one per weekday. A template is a day of its own (its date is day 0;
// its entries' times are times of day, as every day's are); applying it
// fills only what the day leaves empty.

#include "model/UnitDiary.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>

namespace maplewick {

// Fills the fields of aDay that are empty (an empty text, a zero number, an
// unset flag) with aTemplate's, and adds each of its entries that aDay does
// not hold yet (the same title at the same time), numbered by aDay's
// counter. The picture is never a template's. True when aDay changed.
bool ApplyTemplate(const TDay &aTemplate, TDay &aDay);

class TDayTemplates {
public:
    // Slot 0 is the template of every day, 1 to 7 those of Monday to Sunday
    // (QDate::dayOfWeek()).
    static constexpr int kAllDays = 0;
    static constexpr int kSlots = 8;

    TDayTemplates();
    TDayTemplates(const TDayTemplates &aOther);
    TDayTemplates &operator=(const TDayTemplates &aOther);
    TDayTemplates(TDayTemplates &&) noexcept = default;
    TDayTemplates &operator=(TDayTemplates &&) noexcept = default;
    ~TDayTemplates();

    TDay &Slot(int aSlot) { return *fSlots.at(aSlot); }
    const TDay &Slot(int aSlot) const { return *fSlots.at(aSlot); }
    // The template of aDate: its weekday's when that holds something, else
    // the one of every day; nullptr when neither holds anything.
    const TDay *For(QDate aDate) const;

    // Whether new days get their template when they are shown.
    bool fApplyToNewDays = false;

private:
    std::array<std::unique_ptr<TDay>, kSlots> fSlots;
};

// "All days", "Monday", ... "Sunday".
QString TemplateSlotName(int aSlot);

} // namespace maplewick
