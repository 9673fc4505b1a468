#pragma once

// The figures of one reading over a range of days: how many readings, the
// lowest and highest with their dates, mean, median, the least-squares trend
// and a moving average. What a chart leaves out is left out here too: a value
// that is not finite (old files can hold NaN), counted apart, and a health
// reading of 0, which stands for "not read" (ZeroMeansNotRead).

#include "exchange/DaySelection.h"
#include "model/DayFields.h"

#include <QDate>

#include <limits>
#include <vector>

namespace maplewick {

// One reading: the day's calendar date, its stored date-time (the chart's x)
// and the value.
struct TDatedValue {
    QDate date;
    TDateTime time = 0;
    double value = 0;
};

// The readings of one field over a day selection, in its order, and what was
// left out of them.
struct TSeriesValues {
    std::vector<TDatedValue> values;
    qsizetype leftOutZeros = 0; // health readings of 0
    qsizetype notFinite = 0;    // NaN and infinities
};

TSeriesValues SeriesValues(const TDaySelection &aDays, const TDayField<TDay> &aField);

struct TSeriesStatistics {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    qsizetype count = 0;
    qsizetype leftOutZeros = 0;
    qsizetype notFinite = 0;
    // The first day that holds the lowest and the highest value.
    double minimum = kNone;
    QDate minimumDate;
    double maximum = kNone;
    QDate maximumDate;
    double mean = kNone;
    double median = kNone; // of an even count, the mean of the middle two
    // The least-squares line through the readings over their date-times:
    // its slope per day, and the mean date-time it passes through at the
    // mean. No slope (kNone) without two different date-times.
    double slopePerDay = kNone;
    TDateTime meanTime = 0;
    // The decimals the readings are written with (0 to 3).
    int decimals = 0;
};

TSeriesStatistics Statistics(const TSeriesValues &aValues);

// The trend line's value at aTime; kNone without a slope.
double TrendAt(const TSeriesStatistics &aStatistics, TDateTime aTime);

// The trend's slope is shown per week for ranges up to three months, per
// month for longer ones.
enum class TTrendUnit { Week, Month };
TTrendUnit TrendUnitFor(qint64 aRangeDays);
double SlopePer(const TSeriesStatistics &aStatistics, TTrendUnit aUnit);

// A trailing moving average: at each reading, the mean of the readings of
// its calendar date and the aDays - 1 dates before it. aValues must be in
// calendar order (as a day selection is).
struct TAveragePoint {
    TDateTime time = 0;
    double value = 0;
};
std::vector<TAveragePoint> MovingAverage(const TSeriesValues &aValues, int aDays = 7);

} // namespace maplewick
