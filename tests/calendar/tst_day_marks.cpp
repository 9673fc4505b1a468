// Which days a calendar marks: filled days, days with a picture, by the
// filled-day rule of each program's day, within the dates asked for.

#include "calendar/DayMarks.h"
#include "model/DateTimeConv.h"

#include <QTest>

#include <functional>

using namespace maplewick;

namespace {

using Fill = std::function<void(TDay &)>;

TDateTime march(int aDay, QTime aTime = QTime(9, 0)) {
    return FromQDateTime(QDateTime(QDate(2026, 3, aDay), aTime));
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestDayMarks : public QObject {
    Q_OBJECT

private slots:
    void markOfOneDay_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("picture");
        QTest::newRow("empty") << Fill([](TDay &) {}) << false << false;
        QTest::newRow("only ID counters") << Fill([](TDay &d) { d.fLastTaskID = 3; }) << false << false;
        QTest::newRow("a blank thought") << Fill([](TDay &d) { d.fThoughts = " "; }) << true << false;
        QTest::newRow("a reading") << Fill([](TDay &d) { d.fPulseAtEvening = 70; }) << true << false;
        QTest::newRow("a task") << Fill([](TDay &d) { AddTask(d); }) << true << false;
        QTest::newRow("a picture") << Fill([](TDay &d) { d.fPicture = "\xff\xd8"; }) << true << true;
        QTest::newRow("damaged picture bytes")
            << Fill([](TDay &d) { d.fPicture = QByteArray(7, 'x'); }) << true << true;
    }

    void markOfOneDay() {
        QFETCH(Fill, fill);
        QFETCH(bool, filled);
        QFETCH(bool, picture);
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(10)));
        fill(*days.back());
        const TDayMarks marks = DayMarksBetween(days, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const auto found = marks.find(QDate(2026, 3, 10));
        QCOMPARE(found != marks.end(), filled);
        if (filled)
            QCOMPARE(found->second, (TDayMark{.filled = true, .picture = picture}));
    }

    // Only the dates asked for, both ends included, whatever the time of day
    // a day carries; days out of date order are found all the same.
    void onlyTheDatesAskedFor() {
        TOwnedList<TDay> days;
        for (int day : {12, 1, 31, 2, 30})
            days.push_back(std::make_unique<TDay>(march(day, QTime(23, 59))));
        for (const auto &day : days)
            day->fBreakfast = QStringLiteral("tea");
        const TDayMarks marks = DayMarksBetween(days, QDate(2026, 3, 2), QDate(2026, 3, 30));
        QList<QDate> dates;
        for (const auto &[date, mark] : marks)
            dates << date;
        QCOMPARE(dates, (QList<QDate>{QDate(2026, 3, 2), QDate(2026, 3, 12), QDate(2026, 3, 30)}));
    }

    // A file may hold two days of one date: the date is marked when either
    // is filled, with a picture when either has one.
    void twoDaysOfOneDate() {
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(5)));
        days.back()->fPicture = "x";
        days.push_back(std::make_unique<TDay>(march(5, QTime(18, 0))));
        days.push_back(std::make_unique<TDay>(march(6)));
        days.push_back(std::make_unique<TDay>(march(6, QTime(18, 0))));
        days.back()->fDinner = QStringLiteral("soup");
        const TDayMarks marks = DayMarksBetween(days, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(marks.size(), size_t(2));
        QCOMPARE(marks.at(QDate(2026, 3, 5)), (TDayMark{.filled = true, .picture = true}));
        QCOMPARE(marks.at(QDate(2026, 3, 6)), (TDayMark{.filled = true, .picture = false}));
    }

    void classicDays_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("the task text") << 1 << true;
        QTest::newRow("a lunch reading") << 2 << true;
        QTest::newRow("an arrhythmia flag") << 3 << true;
    }

    // The first edition has no filled rule of its own: the same rule over
    // its fields.
    void classicDays() {
        QFETCH(int, row);
        QFETCH(bool, filled);
        TOwnedList<classic::TDay> days;
        days.push_back(std::make_unique<classic::TDay>(march(8)));
        classic::TDay &day = *days.back();
        if (row == 1)
            day.fTasks = QStringLiteral("call the bank");
        else if (row == 2)
            day.fTemperatureAtMorningAtLunch = 37.1;
        else if (row == 3)
            day.fHeartArrhythmiaSymbolAppearsAtEvening = true;
        const TDayMarks marks = DayMarksBetween(days, QDate(2026, 3, 8), QDate(2026, 3, 8));
        QCOMPARE(marks.count(QDate(2026, 3, 8)) == 1, filled);
        if (filled)
            QVERIFY(!marks.at(QDate(2026, 3, 8)).picture);
    }
};

QTEST_APPLESS_MAIN(TestDayMarks)
#include "tst_day_marks.moc"
