#pragma once

// A month calendar that shows which days hold something: filled days in bold,
// days with a picture with a small corner mark as well, today in a frame and
// the selected day in the usual highlight, three different signs so none
// can be taken for another. The marks come from a source asked again each
// time the calendar is shown or turns to another month, so they follow edits.

#include "calendar/DayMarks.h"

#include <QCalendarWidget>
#include <QDate>

#include <functional>

namespace maplewick {

class TMarkedCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    // The marks of the days from aFirst to aLast, both included.
    using TMarksSource = std::function<TDayMarks(QDate aFirst, QDate aLast)>;
    using TTodaySource = std::function<QDate()>;

    // aToday gives today's date (the system's when empty); the calendar
    // starts on it.
    explicit TMarkedCalendar(TMarksSource aMarks, TTodaySource aToday = {}, QWidget *aParent = nullptr);

    // Asks the source again for the days of the month shown.
    void RefreshMarks();

    // What the calendar shows for aDate since the last refresh.
    TDayMark MarkOf(QDate aDate) const;
    QDate Today() const { return fToday; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void paintCell(QPainter *aPainter, const QRect &aRect, QDate aDate) const override;

private:
    TMarksSource fMarksSource;
    TTodaySource fTodaySource;
    TDayMarks fMarks;
    QDate fToday;
};

} // namespace maplewick
