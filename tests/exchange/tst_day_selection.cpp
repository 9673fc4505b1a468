#include "exchange/DaySelection.h"
#include "model/DateTimeConv.h"

#include <QTest>

using namespace maplewick;

namespace {

TDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return FromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// A diary holding days in exactly the given stored order.
TDiary diaryOf(const QList<TDateTime> &aDates) {
    TDiary diary;
    for (TDateTime date : aDates)
        diary.fDB.push_back(std::make_unique<TDay>(date));
    return diary;
}

QList<TDateTime> datesOf(const TDaySelection &aList) {
    QList<TDateTime> dates;
    for (const TDay *day : aList)
        dates.append(day->fDate);
    return dates;
}

// A diary in date order is cut by halves, one out of order walked: both give
// the same days. aSelect(diary, list) fills list; the result is the dates of
// the diary as stored, after checking the sorted diary gives the same.
template <class Select>
QList<TDateTime> selectedInBothOrders(const QList<TDateTime> &aDates, Select aSelect) {
    TDiary stored = diaryOf(aDates);
    TDaySelection fromStored;
    aSelect(stored, fromStored);
    TDiary sorted = diaryOf(aDates);
    SortDays(sorted.fDB);
    TDaySelection fromSorted;
    aSelect(sorted, fromSorted);
    [&] { QCOMPARE(datesOf(fromSorted), datesOf(fromStored)); }();
    return datesOf(fromStored);
}

} // namespace

class TestDaySelection : public QObject {
    Q_OBJECT

private slots:
    void monthOfLeapFebruaryInDateOrder() {
        const TDiary diary = diaryOf({at(2024, 2, 29, 23, 59), at(2024, 3, 1), at(2024, 2, 1, 18),
                                      at(2023, 2, 10), at(2024, 1, 31, 23), at(2024, 2, 10, 6)});
        TDaySelection list;
        SearchActualMonth(diary, list, 2024, 2);
        QCOMPARE(datesOf(list),
                 (QList<TDateTime>{at(2024, 2, 1, 18), at(2024, 2, 10, 6), at(2024, 2, 29, 23, 59)}));
        // The list borrows the diary's days.
        QCOMPARE(list.front(), diary.fDB[2].get());
    }

    void monthOfClassicDiary() {
        classic::TDiary diary;
        for (TDateTime date : {at(2023, 3, 9), at(2023, 4, 1), at(2023, 3, 7, 12)})
            diary.fDB.push_back(std::make_unique<classic::TDay>(date));
        TDaySelectionOf<classic::TDay> list;
        SearchActualMonth(diary, list, 2023, 3);
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0]->fDate, at(2023, 3, 7, 12));
        QCOMPARE(list[1]->fDate, at(2023, 3, 9));
    }

    void last30DaysBounds_data() {
        QTest::addColumn<TDateTime>("date");
        QTest::addColumn<bool>("included");
        // The current day is 31 March 2025 at 12:00.
        QTest::newRow("30 days before, same time") << at(2025, 3, 1, 12) << true;
        QTest::newRow("30 days before, later time") << at(2025, 3, 1, 13) << true;
        QTest::newRow("30 days before, earlier time") << at(2025, 3, 1, 11) << false;
        QTest::newRow("31 days before, late") << at(2025, 2, 28, 23, 59) << false;
        QTest::newRow("the day before") << at(2025, 3, 30) << true;
        QTest::newRow("the day after") << at(2025, 4, 1) << false;
    }

    void last30DaysBounds() {
        QFETCH(TDateTime, date);
        QFETCH(bool, included);
        const TDiary diary = diaryOf({at(2025, 3, 31, 12), date});
        TDaySelection list;
        SearchLast30Days(diary, *diary.fDB[0], list);
        QCOMPARE(list.size(), included ? size_t(2) : size_t(1));
        QCOMPARE(list.back(), diary.fDB[0].get()); // the current day is always in and the latest
        // Among other days, in date order too.
        const QList<TDateTime> around{at(2025, 1, 1),      at(2025, 2, 28),     at(2025, 3, 2), date,
                                      at(2025, 3, 31, 12), at(2025, 3, 31, 18), at(2025, 4, 2)};
        const QList<TDateTime> chosen =
            selectedInBothOrders(around, [](const TDiary &aDiary, TDaySelection &aList) {
                for (const auto &day : aDiary.fDB)
                    if (day->fDate == at(2025, 3, 31, 12))
                        SearchLast30Days(aDiary, *day, aList);
            });
        QCOMPARE(chosen.contains(date), included);
        QVERIFY(!chosen.contains(at(2025, 3, 31, 18)));
        QVERIFY(chosen.contains(at(2025, 3, 2)));
    }

    // Months and ranges at their ends, days of one date, and dates beyond
    // the calendar, in both orders.
    void monthsAndRangesInBothOrders() {
        const QList<TDateTime> dates{at(2024, 3, 1),     at(2024, 2, 29, 23, 59), 1e12,  at(2024, 2, 1),
                                     at(2024, 2, 1, 18), at(2024, 1, 31, 23),     -1e12, at(2023, 2, 10)};
        QCOMPARE(selectedInBothOrders(dates,
                                      [](const TDiary &aDiary, TDaySelection &aList) {
                                          SearchActualMonth(aDiary, aList, 2024, 2);
                                      })
                     .size(),
                 3);
        QCOMPARE(selectedInBothOrders(dates,
                                      [](const TDiary &aDiary, TDaySelection &aList) {
                                          SearchDaysBetween(aDiary, aList, QDate(2024, 1, 31),
                                                            QDate(2024, 3, 1));
                                      })
                     .size(),
                 5);
        QCOMPARE(selectedInBothOrders(dates,
                                      [](const TDiary &aDiary, TDaySelection &aList) {
                                          SearchDaysBetween(aDiary, aList, QDate(2030, 1, 1),
                                                            QDate(2020, 1, 1));
                                      })
                     .size(),
                 0);
    }

    void last30DaysSortedByCalendarDate() {
        const TDiary diary =
            diaryOf({at(2025, 3, 10, 8), at(2025, 3, 2, 20), at(2025, 2, 1), at(2025, 3, 5, 1)});
        TDaySelection list;
        SearchLast30Days(diary, *diary.fDB[0], list);
        QCOMPARE(datesOf(list),
                 (QList<TDateTime>{at(2025, 3, 2, 20), at(2025, 3, 5, 1), at(2025, 3, 10, 8)}));
    }
};

QTEST_GUILESS_MAIN(TestDaySelection)
#include "tst_day_selection.moc"
