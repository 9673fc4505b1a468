#pragma once

// Long ranges drawn with at most as many points as the chart is wide: the
// readings taken together per day, week (Monday to Sunday), month, quarter
// or year, each bucket its mean with its lowest and highest reading, so that
// no peak disappears in a mean.

#include "exchange/SeriesStatistics.h"

#include <QDate>

#include <vector>

namespace maplewick {

enum class TBucket { Day, Week, Month, Quarter, Year };

// The first day of the bucket aDate lies in.
QDate BucketStart(QDate aDate, TBucket aBucket);

// How many buckets the days from aFrom to aTo touch.
qint64 BucketCount(QDate aFrom, QDate aTo, TBucket aBucket);

// The smallest bucket that gives at most aMaxPoints buckets from aFrom to
// aTo (Day when every day fits; Year when nothing smaller does).
TBucket BucketFor(QDate aFrom, QDate aTo, qsizetype aMaxPoints);

struct TBucketValue {
    QDate first;        // the bucket's first day
    TDateTime time = 0; // the mean date-time of its readings
    double mean = 0;
    double minimum = 0;
    double maximum = 0;
    qsizetype count = 0; // readings in it
};

// One value per bucket that holds readings, in calendar order; aValues must
// be in calendar order (as a day selection is).
std::vector<TBucketValue> Aggregate(const TSeriesValues &aValues, TBucket aBucket);

} // namespace maplewick
