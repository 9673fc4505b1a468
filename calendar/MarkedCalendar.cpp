#include "calendar/MarkedCalendar.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextCharFormat>

#include <utility>

namespace maplewick {

namespace {

// The grid shows up to six weeks around the month, some days of the months
// before and after included.
constexpr int kDaysShownBefore = 7;
constexpr int kDaysShownFromFirst = 6 * 7 + 7;

} // namespace

TMarkedCalendar::TMarkedCalendar(TMarksSource aMarks, TTodaySource aToday, QWidget *aParent)
    : QCalendarWidget(aParent), fMarksSource(std::move(aMarks)),
      fTodaySource(aToday ? std::move(aToday) : TTodaySource(&QDate::currentDate)) {
    setObjectName(QStringLiteral("MarkedCalendar"));
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { RefreshMarks(); });
    setSelectedDate(fTodaySource()); // today by the clock given, which tests fix
    RefreshMarks();
}

void TMarkedCalendar::RefreshMarks() {
    fToday = fTodaySource();
    const QDate first(yearShown(), monthShown(), 1);
    fMarks = fMarksSource ? fMarksSource(first.addDays(-kDaysShownBefore), first.addDays(kDaysShownFromFirst))
                          : TDayMarks();
    // Bold goes through the calendar's own text formats, so the selection,
    // the other months' days and the weekends keep their usual look.
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const auto &[date, mark] : fMarks)
        if (mark.filled)
            setDateTextFormat(date, bold);
    updateCells();
}

TDayMark TMarkedCalendar::MarkOf(QDate aDate) const {
    const auto found = fMarks.find(aDate);
    return found == fMarks.end() ? TDayMark() : found->second;
}

void TMarkedCalendar::showEvent(QShowEvent *aEvent) {
    RefreshMarks();
    QCalendarWidget::showEvent(aEvent);
}

void TMarkedCalendar::paintCell(QPainter *aPainter, const QRect &aRect, QDate aDate) const {
    QCalendarWidget::paintCell(aPainter, aRect, aDate);
    const bool selected = aDate == selectedDate();
    // On the highlight the marks take the highlighted text's colour.
    const QColor ink = palette().color(selected ? QPalette::HighlightedText : QPalette::Highlight);
    aPainter->save();
    aPainter->setRenderHint(QPainter::Antialiasing);
    if (MarkOf(aDate).picture) {
        // A small triangle in the top right corner.
        const int size = qMax(5, aRect.height() * 2 / 5);
        QPainterPath corner;
        corner.moveTo(aRect.topRight() + QPointF(1, 0));
        corner.lineTo(aRect.topRight() + QPointF(1 - size, 0));
        corner.lineTo(aRect.topRight() + QPointF(1, size));
        corner.closeSubpath();
        aPainter->fillPath(corner, ink);
    }
    if (aDate == fToday) {
        QPen frame(ink, 2);
        frame.setJoinStyle(Qt::MiterJoin);
        aPainter->setPen(frame);
        aPainter->setBrush(Qt::NoBrush);
        aPainter->drawRect(QRectF(aRect).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    aPainter->restore();
}

} // namespace maplewick
