#pragma once

// Numbers as the user sees and types them: the general number format with
// the default locale's decimal separator, plain signed integers, and times of
// day in the locale's long time format.

#include "model/UnitDiary.h"

#include <QString>

namespace maplewick {

// At most 15 significant digits, no grouping, trailing zeros dropped;
// exponent form ("1E-6", "1.5E20") below 0.0001 or from 1E15 on.
QString FloatToStr(double aValue);
QString IntToStr(qint64 aValue);

// Reads a decimal with the default locale's separator; throws TConvertError
// "'<text>' ist kein gültiger Gleitkommawert".
double StrToFloat(const QString &aText);
// Reads an optionally signed decimal 32-bit integer; throws TConvertError
// "'<text>' ist kein gültiger Integerwert".
qint32 StrToInt(const QString &aText);

// The default locale's long time format without its time-zone part.
QString LongTimeFormat();
// A time of day (the fraction of aTime) in LongTimeFormat().
QString TimeToStr(TDateTime aTime);

// A time of day as documents for reading show it: to the minute when its
// seconds are 0 (every time a user picks or imports), else with seconds.
QString EntryTimeText(TDateTime aTime);

// The default locale's short time format, to the minute: "h:mm AP",
// "HH:mm", and "HH:mm" in the C locale too, whose short format has seconds.
QString ShortTimeFormat();

} // namespace maplewick
