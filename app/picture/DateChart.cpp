#include "app/picture/DateChart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QMargins>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace maplewick {
namespace {

constexpr qreal kDayMs = 86400000.0;
constexpr int kDateTicks = 7;

QDateTimeAxis *dateAxis(const QChart &aChart) {
    const auto axes = aChart.axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QDateTimeAxis *>(axes.first());
}

QValueAxis *valueAxis(const QChart &aChart) {
    const auto axes = aChart.axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

struct TRange {
    qreal low = std::numeric_limits<qreal>::max();
    qreal high = std::numeric_limits<qreal>::lowest();
    bool empty() const { return low > high; }
    void add(qreal aValue) {
        low = std::min(low, aValue);
        high = std::max(high, aValue);
    }
};

// The range widened by aShare of its span on both sides, or by aMinimum when
// it is a single value.
std::pair<qreal, qreal> withMargin(const TRange &aRange, qreal aShare, qreal aMinimum) {
    const qreal margin = aRange.high > aRange.low ? (aRange.high - aRange.low) * aShare : aMinimum;
    return {aRange.low - margin, aRange.high + margin};
}

} // namespace

QChartView *CreateDateChartView(const QString &aObjectName, QWidget *aParent) {
    auto *chart = new QChart;
    auto *xAxis = new QDateTimeAxis;
    xAxis->setFormat(QStringLiteral("d MMM"));
    xAxis->setTickCount(kDateTicks);
    chart->addAxis(xAxis, Qt::AlignBottom);
    auto *yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%.6g")); // 5 and 36.5, not 5.0 and 36.5
    chart->addAxis(yAxis, Qt::AlignLeft);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The chart fills its view: no rounded card inside a grey margin, and
    // little blank space around title, axes and legend.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(8, 4, 12, 4));
    chart->setBackgroundRoundness(0);
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true); // the user's decimal separator on the value axis

    auto *view = new QChartView(chart, aParent); // the view owns the chart
    view->setObjectName(aObjectName);
    view->setRenderHint(QPainter::Antialiasing);
    // Below this the value axis loses its labels and the date labels become
    // "...".
    view->setMinimumHeight(180);
    return view;
}

QLineSeries *AddDateSeries(QChart &aChart, const QString &aObjectName, QColor aColor) {
    auto *series = new QLineSeries;
    series->setObjectName(aObjectName);
    series->setPen(QPen(aColor, 2));
    series->setColor(aColor);
    series->setPointsVisible(true);
    series->setMarkerSize(5);
    aChart.addSeries(series); // the chart owns the series
    series->attachAxis(dateAxis(aChart));
    series->attachAxis(valueAxis(aChart));
    return series;
}

void FitDateAxes(QChart &aChart, qreal aFallbackTime) {
    TRange times;
    TRange values;
    for (const QAbstractSeries *abstract : aChart.series()) {
        const auto *series = qobject_cast<const QLineSeries *>(abstract);
        if (!series || !series->isVisible())
            continue;
        for (const QPointF &point : series->points()) {
            times.add(point.x());
            values.add(point.y());
        }
    }
    if (times.empty()) {
        times.add(aFallbackTime);
        values.add(0);
    }
    const auto [timeLow, timeHigh] = withMargin(times, 0.03, kDayMs);
    const auto [valueLow, valueHigh] = withMargin(values, 0.1, std::max(1.0, std::abs(values.low) * 0.1));
    dateAxis(aChart)->setRange(QDateTime::fromMSecsSinceEpoch(qint64(timeLow)),
                               QDateTime::fromMSecsSinceEpoch(qint64(timeHigh)));
    QValueAxis *axis = valueAxis(aChart);
    axis->setRange(valueLow, valueHigh);
    axis->applyNiceNumbers(); // round tick values
}

} // namespace maplewick
