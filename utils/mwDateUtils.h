#pragma once

// The fixed date texts used in file names and exports: plain digits, "-" as
// separator and English weekday names, whatever the user's locale.

#include "model/UnitDiary.h"

#include <QString>

namespace maplewick {

class TMWDateUtils {
public:
    TMWDateUtils() = delete;

    static QString ToYearMonthStr(TDateTime aDate);           // 2025-03
    static QString ToYearMonthDayStr(TDateTime aDate);        // 2025-03-07
    static QString ToYearMonthDayWeekdayStr(TDateTime aDate); // 2025-03-07 Friday

    // "Sunday" .. "Saturday" for the weekday of aDate.
    static QString WeekdayName(TDateTime aDate);
};

} // namespace maplewick
