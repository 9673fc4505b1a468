#include "calendar/PickerCalendar.h"

#include <QDateTimeEdit>

#include <utility>

namespace maplewick {

TMarkedCalendar &InstallMarkedCalendar(QDateTimeEdit &aPicker, TMarkedCalendar::TMarksSource aMarks,
                                       TMarkedCalendar::TTodaySource aToday) {
    aPicker.setCalendarPopup(true);
    auto *calendar = new TMarkedCalendar(std::move(aMarks), std::move(aToday), &aPicker);
    aPicker.setCalendarWidget(calendar);
    return *calendar;
}

} // namespace maplewick
