#pragma once

// Dates as the windows show them: in the default locale's words, the year
// always in full. File names, exports' file names and the tool's output keep
// the fixed ISO texts of utils/mwDateUtils.

#include <QDate>
#include <QString>

namespace maplewick {

// The date field's form: "3/11/2026", "11.03.2026".
QString ShortDateText(QDate aDate);

// With the weekday, where there is room: "Wednesday, March 11, 2026",
// "Mittwoch, 11. März 2026".
QString LongDateText(QDate aDate);

} // namespace maplewick
