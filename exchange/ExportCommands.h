#pragma once

// The file part of the two Export menu commands, for the window to run after
// its save dialog: collect the days of the month, complete the chosen name's
// extension, write the file. The window takes its form into the current day
// before calling, so what was typed last is part of the file.

#include "model/UnitDiary.h"

#include <QString>

namespace maplewick {

// Writes the month report of aMonth's calendar month (aMonth is any date-time
// in it, such as the date picker's) to aChosenFileName, ".txt" appended when
// its name lacks it. Returns the name written. Throws TFileError.
QString ExportMonthReport(const TDiary &aDiary, TDateTime aMonth, const QString &aChosenFileName);

// The same for the health-value CSV file and ".csv".
QString ExportHealthValues(const TDiary &aDiary, TDateTime aMonth, const QString &aChosenFileName);

} // namespace maplewick
