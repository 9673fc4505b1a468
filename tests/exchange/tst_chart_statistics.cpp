// The figures beside the charts and in the health report: statistics of
// known series, the buckets of long ranges, the chart ranges at month and
// year ends, the axis formats and the texts in two locales.

#include "exchange/ChartAggregation.h"
#include "exchange/ChartChoices.h"
#include "exchange/ChartRange.h"
#include "exchange/ReadingsTable.h"
#include "exchange/SeriesStatistics.h"
#include "exchange/StatisticsTable.h"
#include "model/DateTimeConv.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace maplewick;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const QDate kFirst(2024, 2, 26); // a Monday

// A day per value, one after the other from kFirst; a value of kGap makes no
// day at all.
constexpr double kGap = -12345;
using TValues = QList<double>;

struct TSeriesDiary {
    TDiary diary;
    TDaySelection days;
    TSeriesDiary(const TValues &aValues, const char *aField) {
        for (qsizetype i = 0; i < aValues.size(); ++i) {
            if (aValues[i] == kGap)
                continue;
            TDay &day = diary.GetDay(FromQDate(kFirst.addDays(i)) + 0.5);
            const TDayField<TDay> &field = *FindDayField(aField);
            if (auto *member = std::get_if<double TDay::*>(&field.member))
                day.**member = aValues[i];
            else
                day.*std::get<qint32 TDay::*>(field.member) = qint32(aValues[i]);
        }
        SearchDaysBetween(diary, days, kFirst, kFirst.addDays(aValues.size()));
    }
};

bool same(double aActual, double aExpected) {
    if (std::isnan(aExpected))
        return std::isnan(aActual);
    return std::abs(aActual - aExpected) < 1e-9;
}

} // namespace

class TestChartStatistics : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void statistics_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<TValues>("values");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("minimumDay"); // days after kFirst
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("maximumDay");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("slopePerDay");
        QTest::addColumn<qsizetype>("leftOutZeros");
        QTest::addColumn<qsizetype>("notFinite");
        QTest::newRow("a rising pulse")
            << "fPulseAtMorning" << TValues{60, 62, 64, 66} << qsizetype(4) << 60.0 << 0 << 66.0 << 3 << 63.0
            << 63.0 << 2.0 << qsizetype(0) << qsizetype(0);
        QTest::newRow("gaps weigh by date")
            << "fPulseAtMorning" << TValues{60, kGap, kGap, 66} << qsizetype(2) << 60.0 << 0 << 66.0 << 3
            << 63.0 << 63.0 << 2.0 << qsizetype(0) << qsizetype(0);
        QTest::newRow("a health 0 is no reading")
            << "fWeightAtEvening" << TValues{80, 0, 82, 0, 78} << qsizetype(3) << 78.0 << 4 << 82.0 << 2
            << 80.0 << 80.0 << -0.5 << qsizetype(2) << qsizetype(0);
        QTest::newRow("a weather 0 is a value")
            << "fWeatherTemperatureMorning" << TValues{-4, 0, 4} << qsizetype(3) << -4.0 << 0 << 4.0 << 2
            << 0.0 << 0.0 << 4.0 << qsizetype(0) << qsizetype(0);
        QTest::newRow("NaN and infinities counted apart")
            << "fTemperatureAtMorning" << TValues{36.5, kNaN, 37.5, kInf, -kInf} << qsizetype(2) << 36.5 << 0
            << 37.5 << 2 << 37.0 << 37.0 << 0.5 << qsizetype(0) << qsizetype(3);
        QTest::newRow("ties go to the first day")
            << "fPulseAtLunch" << TValues{70, 65, 70, 65} << qsizetype(4) << 65.0 << 1 << 70.0 << 0 << 67.5
            << 67.5 << -1.0 << qsizetype(0) << qsizetype(0);
        QTest::newRow("odd count, the middle one")
            << "fPulseAtLunch" << TValues{90, 60, 61} << qsizetype(3) << 60.0 << 1 << 90.0 << 0
            << 70.33333333333333 << 61.0 << -14.5 << qsizetype(0) << qsizetype(0);
        QTest::newRow("one reading has no trend")
            << "fPulseAtLunch" << TValues{0, 72, 0} << qsizetype(1) << 72.0 << 1 << 72.0 << 1 << 72.0 << 72.0
            << kNaN << qsizetype(2) << qsizetype(0);
        QTest::newRow("no readings") << "fPulseAtLunch" << TValues{0, kNaN} << qsizetype(0) << kNaN << -1
                                     << kNaN << -1 << kNaN << kNaN << kNaN << qsizetype(1) << qsizetype(1);
    }

    void statistics() {
        QFETCH(QString, field);
        QFETCH(TValues, values);
        QFETCH(qsizetype, count);
        QFETCH(double, minimum);
        QFETCH(int, minimumDay);
        QFETCH(double, maximum);
        QFETCH(int, maximumDay);
        QFETCH(double, mean);
        QFETCH(double, median);
        QFETCH(double, slopePerDay);
        QFETCH(qsizetype, leftOutZeros);
        QFETCH(qsizetype, notFinite);
        const QByteArray name = field.toLatin1();
        const TSeriesDiary series(values, name.constData());
        const TSeriesStatistics s = Statistics(SeriesValues(series.days, *FindDayField(name.constData())));
        QCOMPARE(s.count, count);
        QVERIFY2(same(s.minimum, minimum), qPrintable(QString::number(s.minimum)));
        QVERIFY2(same(s.maximum, maximum), qPrintable(QString::number(s.maximum)));
        QCOMPARE(s.minimumDate, minimumDay < 0 ? QDate() : kFirst.addDays(minimumDay));
        QCOMPARE(s.maximumDate, maximumDay < 0 ? QDate() : kFirst.addDays(maximumDay));
        QVERIFY2(same(s.mean, mean), qPrintable(QString::number(s.mean)));
        QVERIFY2(same(s.median, median), qPrintable(QString::number(s.median)));
        QVERIFY2(same(s.slopePerDay, slopePerDay), qPrintable(QString::number(s.slopePerDay)));
        QCOMPARE(s.leftOutZeros, leftOutZeros);
        QCOMPARE(s.notFinite, notFinite);
        if (!std::isnan(slopePerDay)) // the line passes through the mean
            QVERIFY(same(TrendAt(s, s.meanTime), mean));
    }

    void movingAverage() {
        // Ten days, a gap on the 4th and 5th: the window is seven calendar
        // days, not seven readings.
        const TSeriesDiary series({1, 2, 3, kGap, kGap, 6, 7, 8, 9, 10}, "fPulseAtMorning");
        const auto average = MovingAverage(SeriesValues(series.days, *FindDayField("fPulseAtMorning")));
        const QList<double> expected = {1, 1.5, 2, 3, 19 / 5.0, 26 / 5.0, 33 / 5.0, 40 / 5.0};
        QCOMPARE(qsizetype(average.size()), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(same(average[size_t(i)].value, expected[i]), qPrintable(QString::number(i)));
        QCOMPARE(average.back().time, series.days.back()->fDate);
    }

    void bucketsKeepLowestAndHighest_data() {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QList<QDate>>("firsts");
        QTest::addColumn<QList<double>>("minima");
        QTest::addColumn<QList<double>>("maxima");
        QTest::addColumn<QList<double>>("means");
        // 14 days from Monday 26 February 2024: 60 to 73, a peak of 120 on
        // 29 February and a low of 40 on 3 March.
        QTest::newRow("day") << int(TBucket::Day) << QList<QDate>{} << QList<double>{} << QList<double>{}
                             << QList<double>{};
        QTest::newRow("week, Monday to Sunday")
            << int(TBucket::Week) << QList<QDate>{kFirst, kFirst.addDays(7)} << QList<double>{40, 67}
            << QList<double>{120, 73} << QList<double>{(60 + 61 + 62 + 120 + 64 + 65 + 40) / 7.0, 70};
        QTest::newRow("month: the leap day is February's")
            << int(TBucket::Month) << QList<QDate>{QDate(2024, 2, 1), QDate(2024, 3, 1)}
            << QList<double>{60, 40} << QList<double>{120, 73}
            << QList<double>{(60 + 61 + 62 + 120) / 4.0,
                             (64 + 65 + 40 + 67 + 68 + 69 + 70 + 71 + 72 + 73) / 10.0};
        QTest::newRow("quarter")
            << int(TBucket::Quarter) << QList<QDate>{QDate(2024, 1, 1)} << QList<double>{40}
            << QList<double>{120}
            << QList<double>{(60 + 61 + 62 + 120 + 64 + 65 + 40 + 67 + 68 + 69 + 70 + 71 + 72 + 73) / 14.0};
    }

    void bucketsKeepLowestAndHighest() {
        QFETCH(int, bucket);
        QFETCH(QList<QDate>, firsts);
        QFETCH(QList<double>, minima);
        QFETCH(QList<double>, maxima);
        QFETCH(QList<double>, means);
        TValues values;
        for (int i = 0; i < 14; ++i)
            values << 60 + i;
        values[3] = 120;
        values[6] = 40;
        const TSeriesDiary series(values, "fPulseAtMorning");
        const auto buckets =
            Aggregate(SeriesValues(series.days, *FindDayField("fPulseAtMorning")), TBucket(bucket));
        if (TBucket(bucket) == TBucket::Day) { // every day its own bucket
            QCOMPARE(buckets.size(), size_t(14));
            for (size_t i = 0; i < 14; ++i) {
                QCOMPARE(buckets[i].mean, values[qsizetype(i)]);
                QCOMPARE(buckets[i].time, series.days[i]->fDate);
            }
            return;
        }
        QCOMPARE(qsizetype(buckets.size()), firsts.size());
        for (qsizetype i = 0; i < firsts.size(); ++i) {
            const TBucketValue &b = buckets[size_t(i)];
            QCOMPARE(b.first, firsts[i]);
            QCOMPARE(b.minimum, minima[i]);
            QCOMPARE(b.maximum, maxima[i]);
            QVERIFY2(same(b.mean, means[i]), qPrintable(QString::number(b.mean)));
            QVERIFY(b.minimum <= b.mean && b.mean <= b.maximum);
        }
    }

    void bucketForTheWidth_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("bucket");
        QTest::addColumn<qint64>("count");
        QTest::newRow("30 days") << QDate(2024, 2, 4) << QDate(2024, 3, 5) << 800 << int(TBucket::Day)
                                 << qint64(31);
        QTest::newRow("one day") << QDate(2024, 2, 29) << QDate(2024, 2, 29) << 1 << int(TBucket::Day)
                                 << qint64(1);
        QTest::newRow("a leap year in 300 pixels")
            << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 300 << int(TBucket::Week) << qint64(53);
        QTest::newRow("ten years") << QDate(2015, 3, 6) << QDate(2025, 3, 5) << 500 << int(TBucket::Month)
                                   << qint64(121);
        QTest::newRow("a century in 900 pixels")
            << QDate(1925, 1, 1) << QDate(2024, 12, 31) << 900 << int(TBucket::Quarter) << qint64(400);
        QTest::newRow("a century in 100 pixels")
            << QDate(1925, 1, 1) << QDate(2024, 12, 31) << 100 << int(TBucket::Year) << qint64(100);
    }

    void bucketForTheWidth() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, pixels);
        QFETCH(int, bucket);
        QFETCH(qint64, count);
        QCOMPARE(int(BucketFor(from, to, pixels)), bucket);
        QCOMPARE(BucketCount(from, to, TBucket(bucket)), count);
        QVERIFY(count <= pixels || TBucket(bucket) == TBucket::Year);
    }

    void ranges_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("previousFrom");
        QTest::addColumn<QDate>("previousTo");
        QTest::addColumn<QDate>("nextTo"); // of the range after the one shown
        QTest::newRow("7 days over a leap day")
            << int(TChartRange::Last7Days) << QDate(2024, 3, 3) << QDate(2024, 2, 26) << QDate(2024, 2, 19)
            << QDate(2024, 2, 25) << QDate(2024, 3, 10);
        QTest::newRow("30 days: the day and the 30 before")
            << int(TChartRange::Last30Days) << QDate(2024, 3, 5) << QDate(2024, 2, 4) << QDate(2024, 1, 4)
            << QDate(2024, 2, 3) << QDate(2024, 4, 5);
        QTest::newRow("3 months at a month's end")
            << int(TChartRange::Last3Months) << QDate(2024, 5, 31) << QDate(2024, 3, 1) << QDate(2023, 12, 1)
            << QDate(2024, 2, 29) << QDate(2024, 8, 31);
        QTest::newRow("3 months over a year's end")
            << int(TChartRange::Last3Months) << QDate(2024, 1, 15) << QDate(2023, 10, 16)
            << QDate(2023, 7, 16) << QDate(2023, 10, 15) << QDate(2024, 4, 15);
        QTest::newRow("a year ending on the leap day")
            << int(TChartRange::LastYear) << QDate(2024, 2, 29) << QDate(2023, 3, 1) << QDate(2022, 3, 1)
            << QDate(2023, 2, 28) << QDate(2025, 2, 28);
        QTest::newRow("a year ending on New Year's Eve")
            << int(TChartRange::LastYear) << QDate(2023, 12, 31) << QDate(2023, 1, 1) << QDate(2022, 1, 1)
            << QDate(2022, 12, 31) << QDate(2024, 12, 31);
        QTest::newRow("a year at the calendar's start")
            << int(TChartRange::LastYear) << QDate(1, 6, 30) << QDate(1, 1, 1) << QDate(1, 1, 1)
            << QDate(1, 6, 30) << QDate(2, 6, 30);
    }

    void ranges() {
        QFETCH(int, range);
        QFETCH(QDate, end);
        QFETCH(QDate, from);
        QFETCH(QDate, previousFrom);
        QFETCH(QDate, previousTo);
        QFETCH(QDate, nextTo);
        const TDateSpan span = RangeEndingOn(TChartRange(range), end);
        QCOMPARE(span.from, from);
        QCOMPARE(span.to, end);
        const TDateSpan previous = ShiftedRange(TChartRange(range), span, -1);
        QCOMPARE(previous.from, previousFrom);
        QCOMPARE(previous.to, previousTo);
        const TDateSpan next = ShiftedRange(TChartRange(range), span, 1);
        QCOMPARE(next.from, end.addDays(1));
        QCOMPARE(next.to, nextTo);
    }

    void customRangeMovesByItsLength() {
        const TDateSpan span{QDate(2024, 2, 27), QDate(2024, 3, 1)};
        QCOMPARE(ShiftedRange(TChartRange::Custom, span, -1),
                 (TDateSpan{QDate(2024, 2, 23), QDate(2024, 2, 26)}));
        QCOMPARE(ShiftedRange(TChartRange::Custom, span, 2),
                 (TDateSpan{QDate(2024, 3, 6), QDate(2024, 3, 9)}));
        QCOMPARE(ShiftedRange(TChartRange::AllDays, span, -1).Days(), qint64(4));
    }

    void diarySpan() {
        TDiary diary;
        QVERIFY(!DiarySpan(diary));
        diary.fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(2024, 3, 1))));
        diary.fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(1999, 12, 31)) + 0.9));
        diary.fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(2024, 2, 29))));
        QCOMPARE(*DiarySpan(diary), (TDateSpan{QDate(1999, 12, 31), QDate(2024, 3, 1)}));
        SortDays(diary.fDB);
        QCOMPARE(*DiarySpan(diary), (TDateSpan{QDate(1999, 12, 31), QDate(2024, 3, 1)}));
    }

    void axisFormats_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("label"); // of 5 March 2024
        QTest::newRow("C, 30 days") << "C" << qint64(31) << "d MMM"
                                    << "5 Mar";
        QTest::newRow("en_US, 7 days") << "en_US" << qint64(7) << "M/d"
                                       << "3/5";
        QTest::newRow("de_DE, 3 months") << "de_DE" << qint64(92) << "dd.MM."
                                         << "05.03.";
        QTest::newRow("de_DE, a year") << "de_DE" << qint64(366) << "MMM yyyy"
                                       << "März 2024";
        QTest::newRow("en_US, a century") << "en_US" << qint64(36500) << "yyyy"
                                          << "2024";
    }

    void axisFormats() {
        QFETCH(QString, locale);
        QFETCH(qint64, days);
        QFETCH(QString, format);
        QFETCH(QString, label);
        const QLocale l(locale);
        QCOMPARE(AxisDateFormat(AxisUnitFor(days), l), format);
        QCOMPARE(l.toString(QDate(2024, 3, 5), format), label);
    }

    void statisticsTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("morning");
        // 36.5, 37.0 and 1024.5 on 5 to 7 March 2024, NaN on the 8th.
        QTest::newRow("en_US") << "en_US" << QStringList{"3",      "36.5",  "3/5/24",   "1024.5", "3/7/24",
                                                         "366.00", "37.00", "+3458.00", "1"};
        QTest::newRow("de_DE") << "de_DE" << QStringList{"3",      "36,5",  "05.03.24", "1024,5", "07.03.24",
                                                         "366,00", "37,00", "+3458,00", "1"};
    }

    void statisticsTexts() {
        QFETCH(QString, locale);
        QFETCH(QStringList, morning);
        QLocale::setDefault(QLocale(locale));
        TDiary diary;
        const double readings[] = {36.5, 37.0, 1024.5, kNaN};
        for (int i = 0; i < 4; ++i)
            diary.GetDay(FromQDate(QDate(2024, 3, 5 + i)) + 0.5).fTemperatureAtMorning = readings[i];
        TDaySelection days;
        SearchDaysBetween(diary, days, QDate(2024, 3, 1), QDate(2024, 3, 31));
        const TSeriesStatistics stats[] = {
            Statistics(SeriesValues(days, *FindDayField("fTemperatureAtMorning"))),
            Statistics(SeriesValues(days, *FindDayField("fTemperatureAtLunch")))};
        const QList<QStringList> rows = StatisticsRows(stats, TTrendUnit::Week);
        const QStringList captions = {"Readings", "Minimum", "Minimum on",     "Maximum",     "Maximum on",
                                      "Mean",     "Median",  "Trend per week", "Not a number"};
        QCOMPARE(rows.size(), captions.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].size(), 3);
            QCOMPARE(rows[i][0], captions[i]);
            QCOMPARE(rows[i][1], morning[i]);
        }
        // The afternoon has no readings: a count of 0, no figures.
        QCOMPARE(rows[0][2], QStringLiteral("0"));
        for (qsizetype i = 1; i < 8; ++i)
            QCOMPARE(rows[i][2], QString());
    }

    void readingsRowsAndTheirText() {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        TDiary diary;
        diary.GetDay(FromQDate(QDate(2024, 3, 4))).fWeightAtMorning = 80.5;
        diary.GetDay(FromQDate(QDate(2024, 3, 5))); // looked at only: no row
        TDay &third = diary.GetDay(FromQDate(QDate(2024, 3, 6)));
        third.fWeightAtEvening = 81;
        third.fWeightAtMorning = kNaN;
        TDaySelection days;
        SearchDaysBetween(diary, days, QDate(2024, 3, 1), QDate(2024, 3, 31));
        const TDayField<TDay> *columns[] = {FindDayField("fWeightAtMorning"),
                                            FindDayField("fWeightAtEvening")};
        const auto rows = ReadingsRows(days, columns);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].date, QDate(2024, 3, 4));
        QCOMPARE(ReadingText(rows[0].values[0]), QStringLiteral("80,5"));
        QCOMPARE(ReadingText(rows[0].values[1]), QString());
        QCOMPARE(ReadingText(rows[1].values[0]), QString());
        QCOMPARE(ReadingsDateText(rows[1].date), QStringLiteral("06.03.24"));
        QCOMPARE(TabSeparated({{"Date", "Morning"}, {"a\tb", "line\nbreak"}, {"", ""}}),
                 QStringLiteral("Date\tMorning\na b\tline break\n\t\n"));
    }
};

QTEST_MAIN(TestChartStatistics)
#include "tst_chart_statistics.moc"
