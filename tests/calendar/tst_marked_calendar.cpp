// The marked calendar on its own: bold for filled days, the picture mark,
// today's frame, the selection, and marks asked for again whenever the
// calendar is shown or turns the page.

#include "calendar/MarkedCalendar.h"
#include "calendar/PickerCalendar.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFont>
#include <QImage>
#include <QTest>
#include <QTextCharFormat>

#include <memory>

using namespace maplewick;

namespace {

// A source that hands out whatever the test puts in it and counts the calls.
struct TMarksStore {
    TDayMarks marks;
    int asked = 0;
    QDate first, last;

    TMarkedCalendar::TMarksSource source() {
        return [this](QDate aFirst, QDate aLast) {
            ++asked;
            first = aFirst;
            last = aLast;
            TDayMarks inRange;
            for (const auto &[date, mark] : marks)
                if (aFirst <= date && date <= aLast)
                    inRange[date] = mark;
            return inRange;
        };
    }
};

bool shownBold(const TMarkedCalendar &aCalendar, QDate aDate) {
    return aCalendar.dateTextFormat(aDate).fontWeight() == QFont::Bold;
}

const QDate kToday(2026, 3, 12);

} // namespace

class TestMarkedCalendar : public QObject {
    Q_OBJECT

private slots:
    void marksOfTheMonthShown() {
        TMarksStore store;
        store.marks[QDate(2026, 3, 3)] = {.filled = true, .picture = false};
        store.marks[QDate(2026, 3, 20)] = {.filled = true, .picture = true};
        TMarkedCalendar calendar(store.source(), [] { return kToday; });
        calendar.setSelectedDate(QDate(2026, 3, 5));
        calendar.RefreshMarks();

        // The source is asked for the whole grid around the month.
        QVERIFY(store.first <= QDate(2026, 2, 23));
        QVERIFY(store.last >= QDate(2026, 4, 5));

        QVERIFY(shownBold(calendar, QDate(2026, 3, 3)));
        QVERIFY(shownBold(calendar, QDate(2026, 3, 20)));
        QVERIFY(!shownBold(calendar, QDate(2026, 3, 4)));
        QVERIFY(!shownBold(calendar, kToday));
        QVERIFY(!calendar.MarkOf(QDate(2026, 3, 3)).picture);
        QVERIFY(calendar.MarkOf(QDate(2026, 3, 20)).picture);
        QCOMPARE(calendar.MarkOf(QDate(2026, 3, 4)), TDayMark());
        QCOMPARE(calendar.Today(), kToday);
        QCOMPARE(calendar.selectedDate(), QDate(2026, 3, 5));
    }

    // A day that becomes filled or empty changes its mark the next time
    // the calendar is shown; today follows the clock.
    void showingAsksAgain() {
        TMarksStore store;
        QDate today = kToday;
        TMarkedCalendar calendar(store.source(), [&] { return today; });
        QVERIFY(!shownBold(calendar, QDate(2026, 3, 9)));

        store.marks[QDate(2026, 3, 9)] = {.filled = true, .picture = false};
        today = kToday.addDays(1);
        const int asked = store.asked;
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QVERIFY(store.asked > asked);
        QVERIFY(shownBold(calendar, QDate(2026, 3, 9)));
        QCOMPARE(calendar.Today(), kToday.addDays(1));
        calendar.hide();

        store.marks.clear();
        calendar.show();
        QVERIFY(!shownBold(calendar, QDate(2026, 3, 9)));
        QCOMPARE(calendar.MarkOf(QDate(2026, 3, 9)), TDayMark());
    }

    void turningThePageAsksForThatMonth() {
        TMarksStore store;
        store.marks[QDate(2025, 12, 24)] = {.filled = true, .picture = true};
        TMarkedCalendar calendar(store.source(), [] { return kToday; });
        calendar.setSelectedDate(kToday);
        QVERIFY(!calendar.MarkOf(QDate(2025, 12, 24)).filled);
        calendar.setCurrentPage(2025, 12);
        QVERIFY(store.first <= QDate(2025, 12, 1) && QDate(2025, 12, 31) <= store.last);
        QVERIFY(shownBold(calendar, QDate(2025, 12, 24)));
        QVERIFY(calendar.MarkOf(QDate(2025, 12, 24)).picture);
    }

    // Painting every sign on one cell, on and off the selection: today with
    // a picture, selected, must look different from the same day unselected
    // and from a plain day.
    void paintsTheSigns() {
        TMarksStore store;
        store.marks[kToday] = {.filled = true, .picture = true};
        TMarkedCalendar calendar(store.source(), [] { return kToday; });
        calendar.resize(400, 300);
        calendar.setSelectedDate(kToday);
        const QImage selected = calendar.grab().toImage();
        calendar.setSelectedDate(kToday.addDays(1));
        const QImage unselected = calendar.grab().toImage();
        store.marks.clear();
        calendar.RefreshMarks();
        const QImage unmarked = calendar.grab().toImage();
        QVERIFY(!selected.isNull());
        QVERIFY(selected != unselected);
        QVERIFY(unselected != unmarked);
    }

    // In a date picker the marked calendar is the pop-up's, and the picker
    // keeps it.
    void installedInPicker() {
        TMarksStore store;
        auto picker = std::make_unique<QDateTimeEdit>();
        TMarkedCalendar &calendar = InstallMarkedCalendar(*picker, store.source(), [] { return kToday; });
        QVERIFY(picker->calendarPopup());
        QCOMPARE(picker->calendarWidget(), &calendar);
        QPointer<TMarkedCalendar> guard(&calendar);
        picker.reset();
        QVERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestMarkedCalendar)
#include "tst_marked_calendar.moc"
