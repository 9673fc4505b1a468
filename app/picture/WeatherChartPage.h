#pragma once

// The chart page of the weather tab: a weather reading over the current day
// and the 30 days before it.

#include <QWidget>

class QChart;
class QComboBox;
class QLineSeries;

namespace maplewick {

class TPageHost;

class TWeatherChartPage : public QWidget {
public:
    explicit TWeatherChartPage(TPageHost &aHost, QWidget *aParent = nullptr);

    QComboBox &ComboBoxWeatherValue() const { return *fValueBox; }
    QChart &ChartWeatherValue() const { return *fChart; }
    QLineSeries &LineSeries1() const { return *fSeries; }

    // Rebuilds the chart from the choice and the host's diary.
    void UpdateWeatherChart();

    // The change handler of the choice, also callable by the host.
    void ComboBoxWeatherValueChange();

private:
    TPageHost &fHost;
    QComboBox *fValueBox;
    QChart *fChart;
    QLineSeries *fSeries;
};

} // namespace maplewick
