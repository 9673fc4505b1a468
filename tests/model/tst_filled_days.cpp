// Which days count as filled, and the searches of the four filled-day
// buttons on a sorted day list.

#include "model/DateTimeConv.h"
#include "model/FilledDays.h"
#include "model/UnitDiary.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace maplewick;

namespace {

using Fill = std::function<void(TDay &)>;

TDateTime march(int aDay) {
    return FromQDateTime(QDateTime(QDate(2026, 3, aDay), QTime(9, 0)));
}

// 3 March filled, 5 March empty, 10 March filled, 12 March empty.
TOwnedList<TDay> marchDays() {
    TOwnedList<TDay> days;
    for (int day : {3, 5, 10, 12}) {
        days.push_back(std::make_unique<TDay>(march(day)));
        if (day == 3 || day == 10)
            days.back()->fThoughts = QStringLiteral("something");
    }
    return days;
}

TDay &dayOf(const TOwnedList<TDay> &aDays, int aMarchDay) {
    for (const auto &day : aDays)
        if (ToQDate(day->fDate).day() == aMarchDay)
            return *day;
    qFatal("no such day");
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestFilledDays : public QObject {
    Q_OBJECT

private slots:
    void isDayFilled_data();
    void isDayFilled();
    void searchesOnMarchDiary_data();
    void searchesOnMarchDiary();
    void searchesOnEmptyDays();
    void previousStopsAtFilledDayOfSameDate();
};

void TestFilledDays::isDayFilled_data() {
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<bool>("filled");
    QTest::newRow("nothing") << Fill([](TDay &) {}) << false;
    QTest::newRow("only counters") << Fill([](TDay &d) {
        d.fLastTaskID = 4;
        d.fLastShoppingID = 2;
    }) << false;
    QTest::newRow("a single blank") << Fill([](TDay &d) { d.fWhatHappenedAdditionalyToTheTasks = " "; })
                                    << true;
    QTest::newRow("moon phase only") << Fill([](TDay &d) { d.fWeatherMoonPhase = "Full Moon"; }) << true;
    QTest::newRow("wind direction only") << Fill([](TDay &d) { d.fWeatherWindDirection = "East"; }) << true;
    QTest::newRow("afternoon snack") << Fill([](TDay &d) { d.fTeeCoffeeTime = "cake"; }) << true;
    QTest::newRow("evening weight") << Fill([](TDay &d) { d.fWeightAtEvening = 80; }) << true;
    QTest::newRow("negative glucose") << Fill([](TDay &d) { d.fGlucoseLevelAtLunch = -1; }) << true;
    QTest::newRow("NaN pulse") << Fill([](TDay &d) {
        d.fPulseAtMorning = std::numeric_limits<double>::quiet_NaN();
    }) << true;
    QTest::newRow("pressure") << Fill([](TDay &d) { d.fWeatherPressure = 1013; }) << true;
    QTest::newRow("arrhythmia flag") << Fill([](TDay &d) { d.fHeartArrhythmiaSymbolAppearsAtLunch = true; })
                                     << true;
    QTest::newRow("overnight temperature")
        << Fill([](TDay &d) { d.fWeatherTemperatureOvernight = -2; }) << true;
    QTest::newRow("UV index") << Fill([](TDay &d) { d.fWeatherUVIndex = 3; }) << true;
    QTest::newRow("weather temperatures all zero") << Fill([](TDay &d) {
        d.fWeatherTemperatureMorning = 0;
        d.fWeatherTemperatureEvening = 0;
    }) << false;
    QTest::newRow("picture byte") << Fill([](TDay &d) { d.fPicture = QByteArray(1, '\0'); }) << true;
    QTest::newRow("a task") << Fill([](TDay &d) { AddTask(d); }) << true;
    QTest::newRow("a conversation") << Fill([](TDay &d) { AddConversation(d); }) << true;
    QTest::newRow("a shopping trip") << Fill([](TDay &d) { AddShopping(d); }) << true;
}

void TestFilledDays::isDayFilled() {
    QFETCH(Fill, fill);
    QFETCH(bool, filled);
    TDay day(march(1));
    fill(day);
    QCOMPARE(IsDayFilled(day), filled);
}

void TestFilledDays::searchesOnMarchDiary_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("found"); // 0: nothing, the current day stays
    QTest::newRow("5: first") << 5 << "first" << 3;
    QTest::newRow("5: last") << 5 << "last" << 10;
    QTest::newRow("5: next") << 5 << "next" << 10;
    QTest::newRow("5: previous") << 5 << "previous" << 3;
    QTest::newRow("3: previous keeps") << 3 << "previous" << 0;
    QTest::newRow("3: next") << 3 << "next" << 10;
    QTest::newRow("10: next keeps") << 10 << "next" << 0;
    QTest::newRow("10: previous") << 10 << "previous" << 3;
    QTest::newRow("12 (last day): next goes back") << 12 << "next" << 10;
    QTest::newRow("12: previous") << 12 << "previous" << 10;
}

void TestFilledDays::searchesOnMarchDiary() {
    QFETCH(int, from);
    QFETCH(QString, search);
    QFETCH(int, found);
    const TOwnedList<TDay> days = marchDays();
    const TDay &current = dayOf(days, from);
    TDay *result = search == "first"  ? FirstFilledDay(days)
                   : search == "last" ? LastFilledDay(days)
                   : search == "next" ? NextFilledDay(days, current)
                                      : PreviousFilledDay(days, current);
    if (found == 0)
        QCOMPARE(result, nullptr);
    else
        QCOMPARE(result, &dayOf(days, found));
}

void TestFilledDays::searchesOnEmptyDays() {
    TOwnedList<TDay> days;
    for (int day : {1, 2, 3})
        days.push_back(std::make_unique<TDay>(march(day)));
    QCOMPARE(FirstFilledDay(days), nullptr);
    QCOMPARE(LastFilledDay(days), nullptr);
    QCOMPARE(NextFilledDay(days, *days[1]), nullptr);
    QCOMPARE(NextFilledDay(days, *days[2]), nullptr);
    QCOMPARE(PreviousFilledDay(days, *days[2]), nullptr);
    QCOMPARE(FirstFilledDay(TOwnedList<TDay>{}), nullptr);
}

void TestFilledDays::previousStopsAtFilledDayOfSameDate() {
    // A file can hold two days of one date; the scan ends at the first
    // filled one of the current day's date, so an earlier day is the result
    // only when it comes before that.
    TOwnedList<TDay> days;
    days.push_back(std::make_unique<TDay>(march(1)));
    days.push_back(std::make_unique<TDay>(march(4)));
    days.push_back(std::make_unique<TDay>(march(4) + 0.25));
    days.push_back(std::make_unique<TDay>(march(6)));
    days[0]->fLunch = QStringLiteral("soup");
    days[1]->fLunch = QStringLiteral("twin");
    days[3]->fLunch = QStringLiteral("later");
    QCOMPARE(PreviousFilledDay(days, *days[2]), days[0].get());
    QCOMPARE(PreviousFilledDay(days, *days[3]), days[1].get());
}

QTEST_APPLESS_MAIN(TestFilledDays)
#include "tst_filled_days.moc"
