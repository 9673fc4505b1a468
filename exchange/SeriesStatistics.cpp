#include "exchange/SeriesStatistics.h"

#include "exchange/ChartChoices.h"
#include "model/DateTimeConv.h"

#include <algorithm>
#include <cmath>

namespace maplewick {
namespace {

constexpr int kMostDecimals = 3;

// The fewest decimals that write aValue exactly, at most kMostDecimals.
int decimalsOf(double aValue) {
    double scaled = std::abs(aValue);
    for (int decimals = 0; decimals < kMostDecimals; ++decimals, scaled *= 10) {
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return kMostDecimals;
}

} // namespace

TSeriesValues SeriesValues(const TDaySelection &aDays, const TDayField<TDay> &aField) {
    const bool zeroLeftOut = ZeroMeansNotRead(aField);
    TSeriesValues series;
    series.values.reserve(aDays.size());
    for (const TDay *day : aDays) {
        const double value = FieldNumber(*day, aField);
        if (!std::isfinite(value))
            ++series.notFinite;
        else if (value == 0 && zeroLeftOut)
            ++series.leftOutZeros;
        else
            series.values.push_back({ToQDate(day->fDate), day->fDate, value});
    }
    return series;
}

TSeriesStatistics Statistics(const TSeriesValues &aValues) {
    TSeriesStatistics result;
    result.leftOutZeros = aValues.leftOutZeros;
    result.notFinite = aValues.notFinite;
    const auto &values = aValues.values;
    result.count = qsizetype(values.size());
    if (values.empty())
        return result;

    double sum = 0;
    double timeSum = 0;
    const TDatedValue *lowest = &values.front();
    const TDatedValue *highest = &values.front();
    for (const TDatedValue &value : values) {
        sum += value.value;
        timeSum += value.time;
        result.decimals = std::max(result.decimals, decimalsOf(value.value));
        // The earliest day wins a tie.
        if (value.value < lowest->value || (value.value == lowest->value && value.date < lowest->date))
            lowest = &value;
        if (value.value > highest->value || (value.value == highest->value && value.date < highest->date))
            highest = &value;
    }
    const double n = double(values.size());
    result.minimum = lowest->value;
    result.minimumDate = lowest->date;
    result.maximum = highest->value;
    result.maximumDate = highest->date;
    result.mean = sum / n;
    result.meanTime = timeSum / n;

    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (const TDatedValue &value : values)
        sorted.push_back(value.value);
    const size_t middle = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + qsizetype(middle), sorted.end());
    result.median = sorted[middle];
    if (sorted.size() % 2 == 0)
        result.median =
            (result.median + *std::max_element(sorted.begin(), sorted.begin() + qsizetype(middle))) / 2;

    // Centred sums: the day counts are large, their deviations small.
    double sxy = 0;
    double sxx = 0;
    for (const TDatedValue &value : values) {
        const double dx = value.time - result.meanTime;
        sxy += dx * (value.value - result.mean);
        sxx += dx * dx;
    }
    if (sxx > 0)
        result.slopePerDay = sxy / sxx;
    return result;
}

double TrendAt(const TSeriesStatistics &aStatistics, TDateTime aTime) {
    return aStatistics.mean + aStatistics.slopePerDay * (aTime - aStatistics.meanTime);
}

TTrendUnit TrendUnitFor(qint64 aRangeDays) {
    return aRangeDays <= 92 ? TTrendUnit::Week : TTrendUnit::Month;
}

double SlopePer(const TSeriesStatistics &aStatistics, TTrendUnit aUnit) {
    // A month of the Gregorian calendar's average length.
    return aStatistics.slopePerDay * (aUnit == TTrendUnit::Week ? 7.0 : 365.2425 / 12);
}

std::vector<TAveragePoint> MovingAverage(const TSeriesValues &aValues, int aDays) {
    const auto &values = aValues.values;
    std::vector<TAveragePoint> points;
    points.reserve(values.size());
    size_t first = 0;
    size_t last = 0; // one past the readings of the current date
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const QDate date = values[i].date;
        for (; last < values.size() && values[last].date <= date; ++last)
            sum += values[last].value;
        const QDate start = date.addDays(1 - aDays);
        for (; values[first].date < start; ++first)
            sum -= values[first].value;
        points.push_back({values[i].time, sum / double(last - first)});
    }
    return points;
}

} // namespace maplewick
