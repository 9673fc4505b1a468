#include "model/DateTimeConv.h"
#include "model/UnitDiary.h"

#include <QTest>

using namespace maplewick;

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void defaults() {
        const TShopping shopping;
        QCOMPARE(shopping.fShop, QString("New Shop"));
        QCOMPARE(shopping.fFromTime, 0.0);
        QCOMPARE(shopping.fToTime, 1.0 / 1440.0);
        QCOMPARE(shopping.fTotalPurchaseAmount, 0.0);
        QCOMPARE(TTask().fTask, QString("New Task"));
        QCOMPARE(TConversation().fTitle, QString("New Conversation"));
        const TDiary diary;
        QCOMPARE(diary.fVersion, 10);
        QVERIFY(!diary.fCopyright.isEmpty());
        QCOMPARE(classic::TDiary().fVersion, 2);
        const TDay day(46093.25);
        QCOMPARE(day.fDate, 46093.25);
        QVERIFY(day.fPicture.isEmpty() && day.fTasks.empty() && day.fLastShoppingID == 0);
    }

    void getDayOnEmptyDiaryKeepsTimeOfDay() {
        TDiary diary;
        TDay &day = diary.GetDay(46093.6);
        QCOMPARE(diary.fDB.size(), size_t(1));
        QCOMPARE(day.fDate, 46093.6);
    }

    void getDayFindsSameCalendarDay() {
        TDiary diary;
        TDay &midnight = diary.GetDay(46093.0);
        TDay &again = diary.GetDay(46093.0 + 14.5 / 24);
        QCOMPARE(&again, &midnight);
        QCOMPARE(diary.fDB.size(), size_t(1));
        QCOMPARE(again.fDate, 46093.0);
    }

    void getDayInsertsInDateOrder() {
        TDiary diary;
        diary.GetDay(46100.0);
        diary.GetDay(46090.0);
        TDay &middle = diary.GetDay(46095.5);
        QCOMPARE(diary.fDB.size(), size_t(3));
        QCOMPARE(diary.fDB[1].get(), &middle);
        QCOMPARE(diary.fDB[0]->fDate, 46090.0);
        QCOMPARE(diary.fDB[2]->fDate, 46100.0);
    }

    void getDaySortsAnUnsortedList() {
        // As read from a file: out of date order until a new day is added.
        TDiary diary;
        for (double d : {46100.0, 46090.0, 46095.0})
            diary.fDB.push_back(std::make_unique<TDay>(d));
        diary.GetDay(46092.0);
        QList<double> dates;
        for (const auto &day : diary.fDB)
            dates << day->fDate;
        QCOMPARE(dates, (QList<double>{46090.0, 46092.0, 46095.0, 46100.0}));
    }

    // The list changes between look-ups as the reader and a save change it:
    // a day appended out of order is found, not made a second time, and a
    // list a save shortened is still searched right.
    void getDayAfterTheListChanged() {
        TDiary diary;
        for (double d : {46090.0, 46095.0, 46100.0})
            diary.GetDay(d);
        diary.fDB.reserve(16); // the appends below keep the buffer
        diary.GetDay(46100.0);
        diary.fDB.push_back(std::make_unique<TDay>(46092.0));
        TDay *appended = diary.fDB.back().get();
        QCOMPARE(&diary.GetDay(46092.5), appended);
        QCOMPARE(diary.fDB.size(), size_t(4));

        std::erase_if(diary.fDB, [](const auto &day) { return day->fDate == 46095.0; });
        TDay &created = diary.GetDay(46096.0);
        QList<double> dates;
        for (const auto &day : diary.fDB)
            dates << day->fDate;
        QCOMPARE(dates, (QList<double>{46090.0, 46092.0, 46096.0, 46100.0}));
        QCOMPARE(&diary.GetDay(46096.2), &created);
    }

    void getDayReturnsFirstOfTwoEqualDates() {
        TDiary diary;
        diary.fDB.push_back(std::make_unique<TDay>(46093.0));
        diary.fDB.push_back(std::make_unique<TDay>(46093.5));
        QCOMPARE(&diary.GetDay(46093.9), diary.fDB[0].get());
    }

    void idNumberingNeverReuses() {
        TDay day(46093.0);
        day.fLastTaskID = 7;
        QCOMPARE(AddTask(day).fID, qint64(8));
        QCOMPARE(day.fLastTaskID, qint64(8));
        day.fTasks.clear();
        QCOMPARE(AddTask(day).fID, qint64(9));
        QCOMPARE(AddConversation(day).fID, qint64(1));
        QCOMPARE(AddShopping(day).fID, qint64(1));
        QCOMPARE(day.fLastShoppingID, qint64(1));
    }

    void dateTimeConversions_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<double>("days");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(6, 0)) << 0.25;
        QTest::newRow("2026-03-12 08:00") << QDateTime(QDate(2026, 3, 12), QTime(8, 0)) << 46093.0 + 1.0 / 3;
        QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
        QTest::newRow("year 999") << QDateTime(QDate(999, 1, 9), QTime(18, 0))
                                  << double(QDate(999, 1, 9).toJulianDay() - 2415019) - 0.75;
    }
    void dateTimeConversions() {
        QFETCH(QDateTime, moment);
        QFETCH(double, days);
        QVERIFY(qAbs(FromQDateTime(moment) - days) < 1e-9);
        QCOMPARE(ToQDateTime(days), moment);
    }

    void sameDayTruncatesTowardZero() {
        QVERIFY(SameDay(46093.0, 46093.999));
        QVERIFY(!SameDay(46093.999, 46094.0));
        // -0.5 and 0.5 both truncate to day 0
        QVERIFY(SameDay(-0.5, 0.5));
        QVERIFY(DayBefore(46092.9, 46093.0));
        QVERIFY(!DayBefore(46093.0, 46093.5));
    }
};

QTEST_APPLESS_MAIN(TestModel)
#include "tst_model.moc"
