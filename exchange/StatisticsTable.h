#pragma once

// The figures of SeriesStatistics as texts, one row per figure and one
// column per series, as the chart pages and the health report show them:
// numbers in the locale's format (no digit grouping, as in the number
// fields), dates in its short date format.

#include "exchange/SeriesStatistics.h"

#include <QList>
#include <QStringList>

#include <span>

namespace maplewick {

// Each row: the figure's caption, then one text per series. The figures:
// "Readings", "Minimum", "Minimum on", "Maximum", "Maximum on", "Mean",
// "Median", "Trend per week" or "Trend per month", "Not a number" (values
// left out because they are no number). Lowest and highest are written with
// the readings' decimals, mean, median and trend with one more.
QList<QStringList> StatisticsRows(std::span<const TSeriesStatistics> aSeries, TTrendUnit aUnit);

// A number as the statistics write it: aDecimals decimals, the locale's
// separator, no grouping.
QString StatisticNumber(double aValue, int aDecimals);

} // namespace maplewick
