#include "app/main/DayFieldsPart.h"

#include "model/MWError.h"

namespace maplewick {

void TDayFieldsPart::ShowDay(TDay &aDay) {
    ShowDayFields(fControls, aDay);
}

void TDayFieldsPart::TakeIntoDay(TDay &aDay) {
    TakeDayFields(fControls, aDay);
}

void TDayFieldsPart::TakeReadableInto(TDay &aDay) const {
    for (const TDayFieldControl<TDay> &control : fControls) {
        try {
            control.Take(aDay);
        } catch (const TConvertError &) {
            // the stored value stays
        }
    }
}

bool TDayFieldsPart::Differs(const TDay &aDay) const {
    return DayFieldsDiffer(fControls, aDay);
}

} // namespace maplewick
