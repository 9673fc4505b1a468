#pragma once

// The chart page of the health tab: a health reading over the current day
// and the 30 days before it, at one time of day or at all three.

#include <QWidget>

class QButtonGroup;
class QChart;
class QComboBox;
class QLineSeries;

namespace maplewick {

class TPageHost;

class THealthChartPage : public QWidget {
public:
    // RadioGroupChartType's choices, in their order.
    enum TChartType { Morning, Afternoon, Evening, All };

    explicit THealthChartPage(TPageHost &aHost, QWidget *aParent = nullptr);

    QComboBox &ComboBoxHealthValue() const { return *fValueBox; }
    // The four radio buttons; their ids are the TChartType values.
    QButtonGroup &RadioGroupChartType() const { return *fChartType; }
    QChart &ChartHealthValue() const { return *fChart; }
    // Series1 to Series3 at aIndex 0 to 2.
    QLineSeries &Series(int aIndex) const { return *fSeries[aIndex]; }

    // Rebuilds the chart from the choices and the host's diary.
    void UpdateHealthChart();

    // The change handlers of the two choices, also callable by the host.
    void ComboBoxHealthValueChange();
    void RadioGroupChartTypeClick();

private:
    void UpdateGuarded();

    TPageHost &fHost;
    QComboBox *fValueBox;
    QButtonGroup *fChartType;
    QChart *fChart;
    QLineSeries *fSeries[3];
};

} // namespace maplewick
