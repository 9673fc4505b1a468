#include "app/picture/DateChart.h"

#include "app/picture/ValueTicks.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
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

const QString kValueAxisFitName = QStringLiteral("ValueAxisFit");

// Fits the value axis's ticks to the room the plot has, now and whenever the
// chart is laid out anew (a bigger window, the legend shown, another font).
class TValueAxisFit : public QObject {
public:
    TValueAxisFit(QChart &aChart, QValueAxis &aAxis) : QObject(&aChart), fChart(aChart), fAxis(aAxis) {
        setObjectName(kValueAxisFitName);
        connect(&aChart, &QChart::plotAreaChanged, this, [this] { apply(); });
    }

    void fit(qreal aLow, qreal aHigh) {
        fLow = aLow;
        fHigh = aHigh;
        apply();
    }

private:
    void apply() {
        const qreal labelHeight = QFontMetricsF(fAxis.labelsFont()).height();
        const TValueTicks ticks =
            NiceValueTicks(fLow, fHigh, TicksThatFit(fChart.plotArea().height(), labelHeight));
        fAxis.setRange(ticks.min, ticks.max);
        fAxis.setTickCount(ticks.count);
        fAxis.setLabelFormat(QStringLiteral("%.%1f").arg(ticks.decimals));
    }

    QChart &fChart;
    QValueAxis &fAxis;
    qreal fLow = 0;
    qreal fHigh = 1;
};

// The user's number format on the axes: their decimal separator, and no
// digit grouping, as in the number fields.
QLocale axisLocale() {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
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
    chart->addAxis(yAxis, Qt::AlignLeft);
    new TValueAxisFit(*chart, *yAxis); // owned by the chart
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The chart fills its view: no rounded card inside a grey margin, and
    // little blank space around title, axes and legend.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(8, 4, 12, 4));
    chart->setBackgroundRoundness(0);
    chart->setLocale(axisLocale());
    chart->setLocalizeNumbers(true);

    auto *view = new QChartView(chart, aParent); // the view owns the chart
    view->setObjectName(aObjectName);
    view->setRenderHint(QPainter::Antialiasing);
    // Below this the date labels become "...".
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
    if (const QLocale locale = axisLocale(); aChart.locale() != locale)
        aChart.setLocale(locale); // the user's locale may have changed since
    // By name: the class has no meta object of its own for findChild to tell it by.
    if (auto *fit = dynamic_cast<TValueAxisFit *>(aChart.findChild<QObject *>(kValueAxisFitName)))
        fit->fit(valueLow, valueHigh);
}

} // namespace maplewick
