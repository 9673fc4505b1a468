#include "model/DateTimeConv.h"
#include "utils/mwDateUtils.h"

#include <QLocale>
#include <QTest>

using namespace maplewick;

class TestDateUtils : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void dateTexts_data();
    void dateTexts();
};

void TestDateUtils::dateTexts_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("timeOfDay");
    QTest::addColumn<QString>("yearMonth");
    QTest::addColumn<QString>("yearMonthDayWeekday");

    QTest::newRow("year 1") << QDate(1, 1, 1) << QTime(0, 0) << "1-01"
                            << "1-01-01 Monday";
    QTest::newRow("year 999") << QDate(999, 1, 9) << QTime(12, 0) << "999-01"
                              << "999-01-09 Wednesday";
    QTest::newRow("day before day 0") << QDate(1899, 12, 29) << QTime(6, 0) << "1899-12"
                                      << "1899-12-29 Friday";
    QTest::newRow("day 0") << QDate(1899, 12, 30) << QTime(0, 0) << "1899-12"
                           << "1899-12-30 Saturday";
    QTest::newRow("leap day 2000") << QDate(2000, 2, 29) << QTime(0, 0) << "2000-02"
                                   << "2000-02-29 Tuesday";
    QTest::newRow("late evening") << QDate(2025, 3, 7) << QTime(23, 59) << "2025-03"
                                  << "2025-03-07 Friday";
    QTest::newRow("two-digit month") << QDate(2025, 10, 5) << QTime(8, 30) << "2025-10"
                                     << "2025-10-05 Sunday";
    QTest::newRow("christmas 2026") << QDate(2026, 12, 25) << QTime(0, 0) << "2026-12"
                                    << "2026-12-25 Friday";
    QTest::newRow("thursday") << QDate(2024, 2, 29) << QTime(0, 0) << "2024-02"
                              << "2024-02-29 Thursday";
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << QTime(23, 59, 59) << "9999-12"
                               << "9999-12-31 Friday";
}

void TestDateUtils::dateTexts() {
    QFETCH(QDate, date);
    QFETCH(QTime, timeOfDay);
    QFETCH(QString, yearMonth);
    QFETCH(QString, yearMonthDayWeekday);

    // A negative day count carries its time of day as a positive fraction below the date.
    const double fraction = FromQTime(timeOfDay);
    const TDateTime dateTime = FromQDate(date) < 0 ? FromQDate(date) - fraction : FromQDate(date) + fraction;
    const QString yearMonthDay = yearMonthDayWeekday.section(u' ', 0, 0);
    const QString weekday = yearMonthDayWeekday.section(u' ', 1);

    // Locales with other digits, separators and calendars must not change the texts.
    for (const char *locale : {"C", "en_US", "de_DE", "ar_EG", "fa_IR", "th_TH", "hi_IN"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QCOMPARE(TMWDateUtils::ToYearMonthStr(dateTime), yearMonth);
        QCOMPARE(TMWDateUtils::ToYearMonthDayStr(dateTime), yearMonthDay);
        QCOMPARE(TMWDateUtils::ToYearMonthDayWeekdayStr(dateTime), yearMonthDayWeekday);
        QCOMPARE(TMWDateUtils::WeekdayName(dateTime), weekday);
    }
}

QTEST_GUILESS_MAIN(TestDateUtils)
#include "tst_mwDateUtils.moc"
