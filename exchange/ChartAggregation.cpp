#include "exchange/ChartAggregation.h"

#include <algorithm>

namespace maplewick {

QDate BucketStart(QDate aDate, TBucket aBucket) {
    switch (aBucket) {
    case TBucket::Day:
        return aDate;
    case TBucket::Week:
        return aDate.addDays(1 - aDate.dayOfWeek());
    case TBucket::Month:
        return QDate(aDate.year(), aDate.month(), 1);
    case TBucket::Quarter:
        return QDate(aDate.year(), (aDate.month() - 1) / 3 * 3 + 1, 1);
    case TBucket::Year:
        return QDate(aDate.year(), 1, 1);
    }
    return aDate;
}

qint64 BucketCount(QDate aFrom, QDate aTo, TBucket aBucket) {
    if (!aFrom.isValid() || !aTo.isValid() || aFrom > aTo)
        return 0;
    const QDate first = BucketStart(aFrom, aBucket);
    const QDate last = BucketStart(aTo, aBucket);
    const qint64 months = qint64(last.year() - first.year()) * 12 + (last.month() - first.month());
    switch (aBucket) {
    case TBucket::Day:
        return first.daysTo(last) + 1;
    case TBucket::Week:
        return first.daysTo(last) / 7 + 1;
    case TBucket::Month:
        return months + 1;
    case TBucket::Quarter:
        return months / 3 + 1;
    case TBucket::Year:
        return qint64(last.year() - first.year()) + 1;
    }
    return 0;
}

TBucket BucketFor(QDate aFrom, QDate aTo, qsizetype aMaxPoints) {
    for (const TBucket bucket : {TBucket::Day, TBucket::Week, TBucket::Month, TBucket::Quarter}) {
        if (BucketCount(aFrom, aTo, bucket) <= aMaxPoints)
            return bucket;
    }
    return TBucket::Year;
}

std::vector<TBucketValue> Aggregate(const TSeriesValues &aValues, TBucket aBucket) {
    std::vector<TBucketValue> buckets;
    double sum = 0;
    double timeSum = 0;
    const auto close = [&] {
        if (buckets.empty())
            return;
        TBucketValue &bucket = buckets.back();
        bucket.mean = sum / double(bucket.count);
        bucket.time = timeSum / double(bucket.count);
    };
    for (const TDatedValue &value : aValues.values) {
        const QDate first = BucketStart(value.date, aBucket);
        if (buckets.empty() || buckets.back().first != first) {
            close();
            buckets.push_back({first, 0, 0, value.value, value.value, 0});
            sum = 0;
            timeSum = 0;
        }
        TBucketValue &bucket = buckets.back();
        bucket.minimum = std::min(bucket.minimum, value.value);
        bucket.maximum = std::max(bucket.maximum, value.value);
        ++bucket.count;
        sum += value.value;
        timeSum += value.time;
    }
    close();
    return buckets;
}

} // namespace maplewick
