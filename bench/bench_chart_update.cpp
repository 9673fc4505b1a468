// Both charts rebuilt on a 36,500-day diary, as after every number field
// that is left: the 30-day window is found by one walk over all days.

#include "app/picture/HealthChartPage.h"
#include "app/picture/WeatherChartPage.h"
#include "tests/support/ChartTestHost.h"

#include "model/UnitDiary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <memory>

using namespace maplewick;

namespace {

constexpr int kDays = 36500;

// A century of days with changing readings, the last one current.
struct TBenchHost : test::TChartTestHost {
    TBenchHost() {
        for (int i = 0; i < kDays; ++i) {
            auto day = std::make_unique<TDay>(9500.3 + i);
            day->fPulseAtMorning = 60 + i % 20;
            day->fPulseAtLunch = 70 + i % 15;
            day->fPulseAtEvening = 65 + i % 10;
            day->fWeatherTemperatureOvernight = i % 30 - 10;
            fDiary.fDB.push_back(std::move(day));
        }
        fCurrent = fDiary.fDB.back().get();
    }
};

void BM_UpdateBothCharts(benchmark::State &aState) {
    TBenchHost host;
    THealthChartPage health(host);
    TWeatherChartPage weather(host);
    health.resize(900, 500);
    weather.resize(900, 500);
    health.ComboBoxHealthValue().setCurrentIndex(1);
    health.RadioGroupChartType().button(int(aState.range(0)))->setChecked(true);
    weather.ComboBoxWeatherValue().setCurrentIndex(3);
    for (auto _ : aState) {
        health.UpdateHealthChart();
        weather.UpdateWeatherChart();
    }
}
// 0: one series (Morning), 3: all three.
BENCHMARK(BM_UpdateBothCharts)
    ->ArgName("chartType")
    ->Arg(THealthChartPage::Morning)
    ->Arg(THealthChartPage::All)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
