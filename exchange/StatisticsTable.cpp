#include "exchange/StatisticsTable.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace maplewick {

QString StatisticNumber(double aValue, int aDecimals) {
    if (!std::isfinite(aValue))
        return {};
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = locale.toString(aValue, 'f', aDecimals);
    // -0.0 rounds to "-0.0": a flat trend has no sign.
    if (text.startsWith(locale.negativeSign()) && locale.toDouble(text) == 0)
        text.remove(0, locale.negativeSign().size());
    return text;
}

QList<QStringList> StatisticsRows(std::span<const TSeriesStatistics> aSeries, TTrendUnit aUnit) {
    const auto finer = [](const TSeriesStatistics &aStatistics) {
        return std::min(aStatistics.decimals + 1, 3);
    };
    const auto date = [](QDate aDate) { return QLocale().toString(aDate, QLocale::ShortFormat); };
    using TCell = std::function<QString(const TSeriesStatistics &)>;
    const std::pair<QString, TCell> figures[] = {
        {QStringLiteral("Readings"), [](const auto &s) { return QLocale().toString(s.count); }},
        {QStringLiteral("Minimum"), [](const auto &s) { return StatisticNumber(s.minimum, s.decimals); }},
        {QStringLiteral("Minimum on"), [&](const auto &s) { return date(s.minimumDate); }},
        {QStringLiteral("Maximum"), [](const auto &s) { return StatisticNumber(s.maximum, s.decimals); }},
        {QStringLiteral("Maximum on"), [&](const auto &s) { return date(s.maximumDate); }},
        {QStringLiteral("Mean"), [&](const auto &s) { return StatisticNumber(s.mean, finer(s)); }},
        {QStringLiteral("Median"), [&](const auto &s) { return StatisticNumber(s.median, finer(s)); }},
        {aUnit == TTrendUnit::Week ? QStringLiteral("Trend per week") : QStringLiteral("Trend per month"),
         [&](const auto &s) {
             QString text = StatisticNumber(SlopePer(s, aUnit), finer(s));
             // A rise says so: "+0.4".
             if (!text.isEmpty() && SlopePer(s, aUnit) > 0 && QLocale().toDouble(text) != 0)
                 text.prepend(QLocale().positiveSign());
             return text;
         }},
        {QStringLiteral("Not a number"), [](const auto &s) { return QLocale().toString(s.notFinite); }},
    };
    QList<QStringList> rows;
    for (const auto &[caption, cell] : figures) {
        QStringList row{caption};
        for (const TSeriesStatistics &series : aSeries)
            row << cell(series);
        rows << row;
    }
    return rows;
}

} // namespace maplewick
