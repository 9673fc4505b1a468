#pragma once

// Another day's content in a day's place for as long as the stand-in lives:
// the day keeps its address (whoever points at it still does), and gets its
// own content back at the end, however the scope is left.

#include "model/UnitDiary.h"

#include <utility>

namespace maplewick {

class TDayStandIn {
public:
    TDayStandIn(TDay &aDay, TDay &aStandIn) : fDay(aDay), fStandIn(aStandIn) { std::swap(fDay, fStandIn); }
    ~TDayStandIn() { std::swap(fDay, fStandIn); }
    TDayStandIn(const TDayStandIn &) = delete;
    TDayStandIn &operator=(const TDayStandIn &) = delete;

private:
    TDay &fDay;
    TDay &fStandIn;
};

} // namespace maplewick
