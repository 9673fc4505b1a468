#pragma once

// The pieces both charts share: a chart view holding a line chart over a date
// axis, its line series, and axes that fit the points shown (Qt Charts does
// not scale attached axes by itself).

#include <QColor>
#include <QString>

class QChart;
class QChartView;
class QLineSeries;
class QWidget;

namespace maplewick {

// A chart view named aObjectName with an empty chart, a date axis at the
// bottom and a value axis at the left.
QChartView *CreateDateChartView(const QString &aObjectName, QWidget *aParent);

// A line series named aObjectName, drawn in aColor with a mark on every point
// (a single point is visible too), attached to both axes; the chart owns it.
QLineSeries *AddDateSeries(QChart &aChart, const QString &aObjectName, QColor aColor);

// Sets both axes to the range of the points of the visible series, with a
// margin, so that points at the edges stay visible; a single date or value
// gets a range around it, no points a range around aFallbackTime.
void FitDateAxes(QChart &aChart, qreal aFallbackTime);

} // namespace maplewick
