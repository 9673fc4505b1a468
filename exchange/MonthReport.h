#pragma once

// The month text report: one block of lines per day of a selection, with all
// of the day's entries and readings, for reading and printing. Times and
// decimals follow the default locale (QLocale()); the date heading does not.

#include "exchange/DayTextExports.h"

#include <QIODevice>
#include <QString>

namespace maplewick {

class TTextFileWriter;

void WriteMonthReport(TTextFileWriter &aWriter, const TDaySelection &aDays);
// The whole file, byte-order mark first. Throws TFileError.
void WriteMonthReport(QIODevice &aDevice, const TDaySelection &aDays);
// Creates or replaces the file, atomically. Throws TFileError.
void WriteMonthReportFile(const QString &aFileName, const TDaySelection &aDays);

} // namespace maplewick
