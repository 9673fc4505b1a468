#pragma once

// The health-value CSV file: a header of 28 names, each followed by ";", then
// one row of 28 fields joined by ";" per day of a selection. Decimals follow
// the default locale (QLocale()); fields are never quoted.

#include "exchange/DaySelection.h"

#include <QIODevice>
#include <QString>

namespace maplewick {

class TTextFileWriter;

QString HealthValuesHeader();
QString HealthValuesRow(const TDay &aDay);

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays);
// The whole file, byte-order mark first. Throws TFileError.
void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays);
// Creates or replaces the file, atomically. Throws TFileError.
void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays);

} // namespace maplewick
