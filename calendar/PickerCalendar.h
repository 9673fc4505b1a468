#pragma once

// The date picker's pop-up calendar with the diary's marks.

#include "calendar/MarkedCalendar.h"

class QDateTimeEdit;

namespace maplewick {

// Gives aPicker's pop-up a marked calendar (the picker owns it) and returns
// it. Switches the pop-up on when it is off.
TMarkedCalendar &InstallMarkedCalendar(QDateTimeEdit &aPicker, TMarkedCalendar::TMarksSource aMarks,
                                       TMarkedCalendar::TTodaySource aToday);

} // namespace maplewick
