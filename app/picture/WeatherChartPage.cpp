#include "app/picture/WeatherChartPage.h"

#include "app/PageHost.h"
#include "app/picture/DateChart.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"
#include "exchange/ChartChoices.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QVBoxLayout>

namespace maplewick {

TWeatherChartPage::TWeatherChartPage(TPageHost &aHost, QWidget *aParent)
    : QWidget(aParent), fHost(aHost), fValueBox(new QComboBox(this)) {
    setObjectName(QStringLiteral("WeatherChartPage"));

    fValueBox->setObjectName(QStringLiteral("ComboBoxWeatherValue"));
    for (const TWeatherValue &value : WeatherValues())
        fValueBox->addItem(value.item);
    fValueBox->setCurrentIndex(0);

    QChartView *view = CreateDateChartView(QStringLiteral("ChartWeatherValue"), this);
    fChart = view->chart();
    fSeries = AddDateSeries(*fChart, QStringLiteral("LineSeries1"), QColor(0xc0, 0x39, 0x2b));
    fChart->legend()->setVisible(false); // the one series is never listed

    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(QStringLiteral("Weather value:"), this));
    choiceRow->addWidget(fValueBox);
    choiceRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the tab sheet holding the page has its own
    layout->addLayout(choiceRow);
    layout->addWidget(view, 1);

    connect(fValueBox, &QComboBox::currentIndexChanged, this, [this] { ComboBoxWeatherValueChange(); });
}

void TWeatherChartPage::UpdateWeatherChart() {
    TDaySelection days;
    const TDiary *diary = fHost.Diary();
    const TDay *current = fHost.CurrentDay();
    if (diary && current)
        SearchLast30Days(*diary, *current, days);

    fChart->setTitle(QString());
    fSeries->clear();
    fSeries->setName(QStringLiteral("Value"));
    const int item = fValueBox->currentIndex();
    if (item >= 0 && size_t(item) < WeatherValues().size()) {
        const TWeatherValue &value = WeatherValues()[item];
        fChart->setTitle(WeatherTitle(value));
        fSeries->replace(ChartPoints(days, *value.field));
    }
    FitDateAxes(*fChart, current ? ChartTime(*current) : qreal(QDateTime::currentMSecsSinceEpoch()));
}

void TWeatherChartPage::ComboBoxWeatherValueChange() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (guard.Entered())
            UpdateWeatherChart();
    });
}

} // namespace maplewick
