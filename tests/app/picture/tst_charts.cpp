// The health and weather charts over a small diary: the choices and their
// fields, the points of the 30-day window, and what each choice shows.

#include "app/picture/HealthChartPage.h"
#include "app/picture/ValueTicks.h"
#include "app/picture/WeatherChartPage.h"
#include "exchange/ChartChoices.h"
#include "tests/support/ChartTestHost.h"

#include "model/DateTimeConv.h"
#include "model/UnitDiary.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <limits>

using namespace maplewick;

namespace {

struct TTestHost : test::TChartTestHost {
    // The day of aDate (created with aTimeOfDay when new).
    TDay &day(QDate aDate, double aTimeOfDay = 0.5) { return fDiary.GetDay(FromQDate(aDate) + aTimeOfDay); }
};

QList<qreal> valuesOf(const QLineSeries &aSeries) {
    QList<qreal> values;
    for (const QPointF &point : aSeries.points())
        values << point.y();
    return values;
}

QList<QDate> datesOf(const QLineSeries &aSeries) {
    QList<QDate> dates;
    for (const QPointF &point : aSeries.points())
        dates << QDateTime::fromMSecsSinceEpoch(qint64(point.x())).date();
    return dates;
}

// Every visible point lies inside both axes' ranges.
bool axesHoldThePoints(const QChart &aChart) {
    const auto *x = qobject_cast<QDateTimeAxis *>(aChart.axes(Qt::Horizontal).value(0));
    const auto *y = qobject_cast<QValueAxis *>(aChart.axes(Qt::Vertical).value(0));
    if (!x || !y || !(x->min() < x->max()) || !(y->min() < y->max()))
        return false;
    for (const QAbstractSeries *series : aChart.series()) {
        if (!series->isVisible())
            continue;
        for (const QPointF &point : static_cast<const QLineSeries *>(series)->points()) {
            if (point.x() < x->min().toMSecsSinceEpoch() || point.x() > x->max().toMSecsSinceEpoch() ||
                point.y() < y->min() || point.y() > y->max())
                return false;
        }
    }
    return true;
}

const QDate kToday(2024, 3, 5);

} // namespace

class TestCharts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void healthChoices_data();
    void healthChoices();
    void weatherChoices_data();
    void weatherChoices();
    void freshDiaryShowsOnlyTheWeatherZero();
    void thirtyDayWindow_data();
    void thirtyDayWindow();
    void allThreeAndBackToOne();
    void negativeWeatherTemperatures();
    void choicesRebuildOnlyWhenNotBusy();
    void noChoiceAddsNoPoints();
    void unplottableValuesHaveNoPoint();
    void zeroReadings_data();
    void zeroReadings();
    void ticksThatFit_data();
    void ticksThatFit();
    void niceValueTicks_data();
    void niceValueTicks();

private:
    std::unique_ptr<TTestHost> fHost;
    std::unique_ptr<THealthChartPage> fHealth;
    std::unique_ptr<TWeatherChartPage> fWeather;
};

void TestCharts::init() {
    fHost = std::make_unique<TTestHost>();
    fHost->fCurrent = &fHost->day(kToday);
    fHealth = std::make_unique<THealthChartPage>(*fHost);
    fWeather = std::make_unique<TWeatherChartPage>(*fHost);
}

void TestCharts::cleanup() {
    QVERIFY(!fHost->fBusy);
    fHealth.reset();
    fWeather.reset();
    fHost.reset();
}

void TestCharts::healthChoices_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("reading"); // field name without the time of day
    QTest::newRow("0") << "Temperature"
                       << "fTemperature";
    QTest::newRow("1") << "Pulse"
                       << "fPulse";
    QTest::newRow("2") << "Blood pressure Sys"
                       << "fBloodPressureSys";
    QTest::newRow("3") << "Blood pressure Dia"
                       << "fBloodPressureDia";
    QTest::newRow("4") << "Oxygen saturation in %"
                       << "fOxygenSaturation";
    QTest::newRow("5") << "Glucose level"
                       << "fGlucoseLevel";
    QTest::newRow("6") << "Weight"
                       << "fWeight";
}

void TestCharts::healthChoices() {
    QFETCH(QString, item);
    QFETCH(QString, reading);
    const int index = QString::fromLatin1(QTest::currentDataTag()).toInt();
    QCOMPARE(fHealth->ComboBoxHealthValue().count(), 7);
    QCOMPARE(fHealth->ComboBoxHealthValue().itemText(index), item);
    const THealthValue &value = HealthValues()[size_t(index)];
    QCOMPARE(HealthTitle(value), QStringLiteral("Health value: ") + item);
    const char *const suffixes[] = {"AtMorning", "AtLunch", "AtEvening"};
    for (int t = 0; t < 3; ++t)
        QCOMPARE(QString::fromLatin1(value.fields[t]->name), reading + QLatin1String(suffixes[t]));
}

void TestCharts::weatherChoices_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::newRow("0") << "Temperature morning"
                       << "Weather value: Temperature morning"
                       << "fWeatherTemperatureMorning";
    QTest::newRow("1") << "Temperature afternoon"
                       << "Weather value: Temperature afternoon"
                       << "fWeatherTemperatureAfternoon";
    QTest::newRow("2") << "Temperature evening "
                       << "Weather value: Temperature evening"
                       << "fWeatherTemperatureEvening";
    QTest::newRow("3") << "Temperature overnight"
                       << "Weather value: Temperature overnight"
                       << "fWeatherTemperatureOvernight";
    QTest::newRow("4") << "Humidity %"
                       << "Weather value: Humidity %"
                       << "fWeatherHumidity";
    QTest::newRow("5") << "Pressure hPa"
                       << "Weather value: Pressure hPa"
                       << "fWeatherPressure";
    QTest::newRow("6") << "Wind speed km/h"
                       << "Weather value: Wind speed km/h"
                       << "fWeatherWindSpeed";
    QTest::newRow("7") << "UV Index"
                       << "Weather value: UV Index"
                       << "fWeatherUVIndex";
}

void TestCharts::weatherChoices() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, field);
    const int index = QString::fromLatin1(QTest::currentDataTag()).toInt();
    QCOMPARE(fWeather->ComboBoxWeatherValue().count(), 8);
    QCOMPARE(fWeather->ComboBoxWeatherValue().itemText(index), item);
    const TWeatherValue &value = WeatherValues()[size_t(index)];
    QVERIFY(value.field);
    QCOMPARE(QString::fromLatin1(value.field->name), field);
    // The chart plots the chosen field of the day.
    TDay &today = fHost->day(kToday);
    if (auto *member = std::get_if<qint32 TDay::*>(&value.field->member))
        today.**member = index + 7;
    else
        today.*std::get<double TDay::*>(value.field->member) = index + 7;
    fWeather->ComboBoxWeatherValue().setCurrentIndex(index);
    fWeather->UpdateWeatherChart();
    QCOMPARE(fWeather->ChartWeatherValue().title(), title);
    QCOMPARE(valuesOf(fWeather->LineSeries1()), QList<qreal>{qreal(index + 7)});
}

void TestCharts::freshDiaryShowsOnlyTheWeatherZero() {
    // A health reading of 0 is no reading; a weather reading of 0 is a value.
    fHealth->UpdateHealthChart();
    fWeather->UpdateWeatherChart();
    QCOMPARE(fHealth->ChartHealthValue().title(), QStringLiteral("Health value: Temperature"));
    QVERIFY(fHealth->Series(0).points().isEmpty());
    QCOMPARE(fHealth->Series(0).name(), QStringLiteral("Morning"));
    QVERIFY(!fHealth->Series(1).isVisible());
    QVERIFY(!fHealth->Series(2).isVisible());
    QVERIFY(!fHealth->ChartHealthValue().legend()->isVisible());
    QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));

    QCOMPARE(fWeather->ChartWeatherValue().title(), QStringLiteral("Weather value: Temperature morning"));
    QCOMPARE(valuesOf(fWeather->LineSeries1()), QList<qreal>{0});
    QCOMPARE(fWeather->LineSeries1().points().value(0).x(),
             qreal(ToQDateTime(fHost->fCurrent->fDate).toMSecsSinceEpoch()));
    QCOMPARE(fWeather->LineSeries1().name(), QStringLiteral("Value"));
    QVERIFY(!fWeather->ChartWeatherValue().legend()->isVisible());
    QVERIFY(axesHoldThePoints(fWeather->ChartWeatherValue()));
}

void TestCharts::thirtyDayWindow_data() {
    // The day 30 calendar days back counts when its time of day is not
    // earlier than the current day's (noon).
    QTest::addColumn<double>("timeOfDay");
    QTest::addColumn<bool>("included");
    QTest::newRow("earlier time") << 0.25 << false;
    QTest::newRow("same time") << 0.5 << true;
    QTest::newRow("later time") << 0.75 << true;
}

void TestCharts::thirtyDayWindow() {
    QFETCH(double, timeOfDay);
    QFETCH(bool, included);
    const QDate first = kToday.addDays(-30);
    const QDate dates[] = {kToday.addDays(-31), kToday.addDays(-4), kToday.addDays(-3), kToday.addDays(1)};
    for (const QDate &date : dates)
        fHost->day(date).fPulseAtMorning = date.day();
    fHost->day(first, timeOfDay).fPulseAtMorning = 99;
    fHost->day(kToday).fPulseAtMorning = 70;

    fHealth->ComboBoxHealthValue().setCurrentIndex(1);
    fHealth->UpdateHealthChart();
    QList<QDate> expected = {kToday.addDays(-4), kToday.addDays(-3), kToday};
    QList<qreal> values = {1, 2, 70};
    if (included) {
        expected.prepend(first);
        values.prepend(99);
    }
    QCOMPARE(datesOf(fHealth->Series(0)), expected);
    QCOMPARE(valuesOf(fHealth->Series(0)), values);
    QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));

    // A reading changed and committed moves its point at the next rebuild.
    fHost->day(kToday).fPulseAtMorning = 120;
    fHealth->UpdateHealthChart();
    QCOMPARE(valuesOf(fHealth->Series(0)).last(), 120);
    QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));
}

void TestCharts::allThreeAndBackToOne() {
    for (int d = 0; d < 3; ++d) {
        TDay &day = fHost->day(kToday.addDays(-d));
        day.fPulseAtMorning = 60 + d;
        day.fPulseAtLunch = 70 + d;
        day.fPulseAtEvening = 80 + d;
    }
    fHealth->ComboBoxHealthValue().setCurrentIndex(1);
    fHealth->RadioGroupChartType().button(THealthChartPage::All)->click();

    QCOMPARE(fHealth->ChartHealthValue().title(), QStringLiteral("Health value: Pulse"));
    QVERIFY(fHealth->ChartHealthValue().legend()->isVisible());
    const QStringList names = {"Morning", "Afternoon", "Evening"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(fHealth->Series(i).isVisible());
        QCOMPARE(fHealth->Series(i).name(), names[i]);
        QCOMPARE(valuesOf(fHealth->Series(i)),
                 (QList<qreal>{qreal(62 + 10 * i), qreal(61 + 10 * i), qreal(60 + 10 * i)}));
    }
    QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));

    fHealth->RadioGroupChartType().button(THealthChartPage::Evening)->click();
    QVERIFY(!fHealth->ChartHealthValue().legend()->isVisible());
    QVERIFY(!fHealth->Series(1).isVisible());
    QVERIFY(!fHealth->Series(2).isVisible());
    QCOMPARE(fHealth->Series(0).name(), QStringLiteral("Evening"));
    QCOMPARE(valuesOf(fHealth->Series(0)), (QList<qreal>{82, 81, 80}));
    QCOMPARE(fHealth->ChartHealthValue().title(), QStringLiteral("Health value: Pulse"));
}

void TestCharts::negativeWeatherTemperatures() {
    fHost->day(kToday.addDays(-1)).fWeatherTemperatureOvernight = -5;
    fHost->day(kToday).fWeatherTemperatureOvernight = 3;
    fWeather->ComboBoxWeatherValue().setCurrentIndex(3);
    QCOMPARE(fWeather->ChartWeatherValue().title(), QStringLiteral("Weather value: Temperature overnight"));
    QCOMPARE(valuesOf(fWeather->LineSeries1()), (QList<qreal>{-5, 3}));
    QVERIFY(axesHoldThePoints(fWeather->ChartWeatherValue()));
}

void TestCharts::choicesRebuildOnlyWhenNotBusy() {
    fHost->day(kToday).fWeightAtMorning = 81.5;
    fHost->fBusy = true; // the window is showing a day: its own changes do nothing
    fHealth->ComboBoxHealthValue().setCurrentIndex(6);
    fHealth->RadioGroupChartType().button(THealthChartPage::All)->click();
    fWeather->ComboBoxWeatherValue().setCurrentIndex(5);
    QCOMPARE(fHealth->ChartHealthValue().title(), QString());
    QCOMPARE(fWeather->ChartWeatherValue().title(), QString());
    QVERIFY(fHealth->Series(0).points().isEmpty());

    fHost->fBusy = false;
    fHealth->RadioGroupChartType().button(THealthChartPage::Morning)->click();
    QCOMPARE(fHealth->ChartHealthValue().title(), QStringLiteral("Health value: Weight"));
    QCOMPARE(valuesOf(fHealth->Series(0)), QList<qreal>{81.5});
    fHealth->ComboBoxHealthValue().setCurrentIndex(0);
    QCOMPARE(fHealth->ChartHealthValue().title(), QStringLiteral("Health value: Temperature"));
    fWeather->ComboBoxWeatherValue().setCurrentIndex(7);
    QCOMPARE(fWeather->ChartWeatherValue().title(), QStringLiteral("Weather value: UV Index"));
}

void TestCharts::noChoiceAddsNoPoints() {
    fHealth->UpdateHealthChart();
    fHost->fBusy = true;
    fHealth->ComboBoxHealthValue().setCurrentIndex(-1);
    fWeather->ComboBoxWeatherValue().setCurrentIndex(-1);
    fHealth->RadioGroupChartType().button(THealthChartPage::All)->click();
    fHost->fBusy = false;
    fHealth->UpdateHealthChart();
    fWeather->UpdateWeatherChart();
    QCOMPARE(fHealth->ChartHealthValue().title(), QString());
    QVERIFY(fHealth->ChartHealthValue().legend()->isVisible());
    for (int i = 0; i < 3; ++i)
        QVERIFY(fHealth->Series(i).points().isEmpty());
    QCOMPARE(fWeather->ChartWeatherValue().title(), QString());
    QVERIFY(fWeather->LineSeries1().points().isEmpty());
}

void TestCharts::unplottableValuesHaveNoPoint() {
    fHost->day(kToday.addDays(-2)).fTemperatureAtMorning = 36.6;
    fHost->day(kToday.addDays(-1)).fTemperatureAtMorning = std::numeric_limits<double>::quiet_NaN();
    fHost->day(kToday).fTemperatureAtMorning = 37.1;
    fHealth->UpdateHealthChart();
    QCOMPARE(valuesOf(fHealth->Series(0)), (QList<qreal>{36.6, 37.1}));
    QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));
}

void TestCharts::zeroReadings_data() {
    // Pulse, temperature at noon and the weather's morning temperature on
    // three days: a health 0 is no reading, a weather 0 is 0 degrees.
    QTest::addColumn<QString>("chart");
    QTest::addColumn<int>("type"); // of RadioGroupChartType, for the health chart
    QTest::addColumn<QList<QList<qreal>>>("series");
    QTest::addColumn<QList<QList<QDate>>>("dates");
    const QDate first = kToday.addDays(-2);
    const QDate second = kToday.addDays(-1);
    QTest::newRow("health, one time of day")
        << "health" << int(THealthChartPage::Morning) << QList<QList<qreal>>{{60, 64}}
        << QList<QList<QDate>>{{first, kToday}};
    QTest::newRow("health, all three")
        << "health" << int(THealthChartPage::All) << QList<QList<qreal>>{{60, 64}, {70, 72}, {}}
        << QList<QList<QDate>>{{first, kToday}, {second, kToday}, {}};
    QTest::newRow("weather") << "weather" << 0 << QList<QList<qreal>>{{4, 0, -2}}
                             << QList<QList<QDate>>{{first, second, kToday}};
}

void TestCharts::zeroReadings() {
    QFETCH(QString, chart);
    QFETCH(int, type);
    QFETCH(QList<QList<qreal>>, series);
    QFETCH(QList<QList<QDate>>, dates);
    const qreal pulses[] = {60, 0, 64};
    const qreal noonPulses[] = {0, 70, 72};
    const qint32 weather[] = {4, 0, -2};
    for (int d = 0; d < 3; ++d) {
        TDay &day = fHost->day(kToday.addDays(d - 2));
        day.fPulseAtMorning = pulses[d];
        day.fPulseAtLunch = noonPulses[d];
        day.fWeatherTemperatureMorning = weather[d];
    }
    if (chart == QLatin1String("health")) {
        fHealth->ComboBoxHealthValue().setCurrentIndex(1);
        fHealth->RadioGroupChartType().button(type)->click();
        for (int i = 0; i < series.size(); ++i) {
            QCOMPARE(valuesOf(fHealth->Series(i)), series[i]);
            QCOMPARE(datesOf(fHealth->Series(i)), dates[i]);
        }
        QVERIFY(axesHoldThePoints(fHealth->ChartHealthValue()));
    } else {
        fWeather->UpdateWeatherChart();
        QCOMPARE(valuesOf(fWeather->LineSeries1()), series[0]);
        QCOMPARE(datesOf(fWeather->LineSeries1()), dates[0]);
        QVERIFY(axesHoldThePoints(fWeather->ChartWeatherValue()));
    }
}

void TestCharts::ticksThatFit_data() {
    QTest::addColumn<qreal>("axisHeight");
    QTest::addColumn<qreal>("labelHeight");
    QTest::addColumn<int>("ticks");
    QTest::newRow("the All view at its first size") << 90.0 << 13.0 << 3;
    QTest::newRow("a single view") << 130.0 << 13.0 << 5;
    QTest::newRow("a tall chart") << 600.0 << 13.0 << 11;
    QTest::newRow("no room") << 10.0 << 13.0 << 2;
    QTest::newRow("not laid out yet") << 0.0 << 13.0 << 2;
}

void TestCharts::ticksThatFit() {
    QFETCH(qreal, axisHeight);
    QFETCH(qreal, labelHeight);
    QFETCH(int, ticks);
    QCOMPARE(TicksThatFit(axisHeight, labelHeight), ticks);
}

void TestCharts::niceValueTicks_data() {
    QTest::addColumn<qreal>("low");
    QTest::addColumn<qreal>("high");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<qreal>("min");
    QTest::addColumn<qreal>("max");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("decimals");
    QTest::newRow("temperatures, room for 5") << 36.1 << 37.3 << 5 << 36.0 << 37.5 << 4 << 1;
    QTest::newRow("temperatures, room for 3") << 36.1 << 37.3 << 3 << 36.0 << 38.0 << 3 << 0;
    QTest::newRow("pulse") << 58.0 << 91.0 << 6 << 50.0 << 100.0 << 6 << 0;
    QTest::newRow("around zero, room for 2") << -5.8 << 3.8 << 2 << -10.0 << 10.0 << 3 << 0;
    QTest::newRow("pressure") << 1003.0 << 1021.0 << 5 << 1000.0 << 1030.0 << 4 << 0;
    QTest::newRow("small values") << 0.012 << 0.018 << 4 << 0.012 << 0.018 << 4 << 3;
    QTest::newRow("a whole step") << 0.0 << 10.0 << 3 << 0.0 << 10.0 << 3 << 0;
}

void TestCharts::niceValueTicks() {
    QFETCH(qreal, low);
    QFETCH(qreal, high);
    QFETCH(int, maxTicks);
    QFETCH(qreal, min);
    QFETCH(qreal, max);
    QFETCH(int, count);
    QFETCH(int, decimals);
    const TValueTicks ticks = NiceValueTicks(low, high, maxTicks);
    QCOMPARE(ticks.min, min);
    QCOMPARE(ticks.max, max);
    QCOMPARE(ticks.count, count);
    QCOMPARE(ticks.decimals, decimals);
    QVERIFY(ticks.min <= low && high <= ticks.max);
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
