#include "app/picture/HealthChartPage.h"

#include "app/PageHost.h"
#include "app/picture/DateChart.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"
#include "exchange/ChartChoices.h"
#include "exchange/ReadingTexts.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QRadioButton>
#include <QVBoxLayout>

namespace maplewick {
namespace {

const QColor kSeriesColors[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xe6, 0x7e, 0x22), QColor(0x2c, 0xa0, 0x2c)};

} // namespace

THealthChartPage::THealthChartPage(TPageHost &aHost, QWidget *aParent)
    : QWidget(aParent), fHost(aHost), fValueBox(new QComboBox(this)), fChartType(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("HealthChartPage"));

    fValueBox->setObjectName(QStringLiteral("ComboBoxHealthValue"));
    for (const THealthValue &value : HealthValues())
        fValueBox->addItem(value.item);
    fValueBox->setCurrentIndex(0);

    // Four choices in one row, no frame around them.
    auto *radioGroup = new QWidget(this);
    radioGroup->setObjectName(QStringLiteral("RadioGroupChartType"));
    auto *radioRow = new QHBoxLayout(radioGroup);
    radioRow->setContentsMargins(0, 0, 0, 0);
    const char *const choices[] = {kTimesOfDay[0], kTimesOfDay[1], kTimesOfDay[2], "All"};
    for (int id = Morning; id <= All; ++id) {
        auto *button = new QRadioButton(QString::fromUtf8(choices[id]), radioGroup);
        fChartType->addButton(button, id);
        radioRow->addWidget(button);
    }
    fChartType->button(Morning)->setChecked(true);

    QChartView *view = CreateDateChartView(QStringLiteral("ChartHealthValue"), this);
    fChart = view->chart();
    for (int i = 0; i < 3; ++i)
        fSeries[i] = AddDateSeries(*fChart, QStringLiteral("Series%1").arg(i + 1), kSeriesColors[i]);

    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(QStringLiteral("Health value:"), this));
    choiceRow->addWidget(fValueBox);
    choiceRow->addSpacing(16);
    choiceRow->addWidget(radioGroup);
    choiceRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the tab sheet holding the page has its own
    layout->addLayout(choiceRow);
    layout->addWidget(view, 1);

    connect(fValueBox, &QComboBox::currentIndexChanged, this, [this] { ComboBoxHealthValueChange(); });
    connect(fChartType, &QButtonGroup::idClicked, this, [this] { RadioGroupChartTypeClick(); });
}

void THealthChartPage::UpdateHealthChart() {
    TDaySelection days;
    const TDiary *diary = fHost.Diary();
    const TDay *current = fHost.CurrentDay();
    if (diary && current)
        SearchLast30Days(*diary, *current, days);

    fChart->legend()->setVisible(false);
    fChart->setTitle(QString());
    for (int i = 0; i < 3; ++i) {
        fSeries[i]->clear();
        fSeries[i]->setName(QString::fromUtf8(kTimesOfDay[i]));
    }
    fSeries[1]->setVisible(false);
    fSeries[2]->setVisible(false);

    const int item = fValueBox->currentIndex();
    const THealthValue *value =
        item >= 0 && size_t(item) < HealthValues().size() ? &HealthValues()[item] : nullptr;
    const int type = fChartType->checkedId();
    if (type >= Morning && type <= Evening) {
        fSeries[0]->setName(QString::fromUtf8(kTimesOfDay[type]));
        if (value) {
            fChart->setTitle(HealthTitle(*value));
            fSeries[0]->replace(ChartPoints(days, *value->fields[type]));
        }
    } else if (type == All) {
        fChart->legend()->setVisible(true);
        fSeries[1]->setVisible(true);
        fSeries[2]->setVisible(true);
        if (value) {
            fChart->setTitle(HealthTitle(*value));
            for (int i = 0; i < 3; ++i)
                fSeries[i]->replace(ChartPoints(days, *value->fields[i]));
        }
    }
    FitDateAxes(*fChart, current ? ChartTime(*current) : qreal(QDateTime::currentMSecsSinceEpoch()));
}

void THealthChartPage::ComboBoxHealthValueChange() {
    UpdateGuarded();
}

void THealthChartPage::RadioGroupChartTypeClick() {
    UpdateGuarded();
}

void THealthChartPage::UpdateGuarded() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (guard.Entered())
            UpdateHealthChart();
    });
}

} // namespace maplewick
