#pragma once

// The day's own fields (meals, readings, weather, free texts) as one part of
// the day: the rows of the day-field table bound to their controls.

#include "app/DayPart.h"
#include "common/DayFieldControls.h"

#include <utility>

namespace maplewick {

class TDayFieldsPart final : public TDayPart {
public:
    TDayFieldsPart() = default;
    // aControls in table order, which is the order they are shown, taken and
    // compared (BindDayFieldControls).
    explicit TDayFieldsPart(TDayFieldControls<TDay> aControls) : fControls(std::move(aControls)) {}

    const TDayFieldControls<TDay> &Controls() const { return fControls; }

    void ShowDay(TDay &aDay) override;
    // Stops at a number edit that is not a number: the fields before it are
    // taken, the ones after it are not.
    void TakeIntoDay(TDay &aDay) override;
    // Stops at the first difference, so a number edit that is not a number
    // only fails when every field before it is unchanged.
    bool Differs(const TDay &aDay) const override;
    // Takes every field whose control reads as its type, skipping a number
    // text that is not a number: the form as it stands, without a failure.
    void TakeReadableInto(TDay &aDay) const;

private:
    TDayFieldControls<TDay> fControls;
};

} // namespace maplewick
