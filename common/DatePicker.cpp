#include "common/DatePicker.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>

namespace maplewick {
namespace {

// Hears a date picked again in the calendar popup. The popup sets the
// picker's date as soon as its selection moves, so a pick that changes the
// date has switched the day before the click or Enter arrives; only a pick
// of the date the popup opened on is passed on. (Enter in the picker itself
// already reports its date, changed or not.)
class TDatePickedHook : public QObject {
public:
    TDatePickedHook(QDateTimeEdit &aPicker, std::function<void()> aPicked)
        : QObject(&aPicker), fPicker(aPicker), fPicked(std::move(aPicked)) {
        aPicker.installEventFilter(this);
        hookCalendar();
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aWatched == &fPicker) {
            // Before the popup opens: the calendar may have been replaced.
            if (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::KeyPress)
                hookCalendar();
        } else if (aEvent->type() == QEvent::Show) {
            fDateAtOpen = fPicker.date();
        }
        return false;
    }

private:
    void hookCalendar() {
        QCalendarWidget *calendar = fPicker.calendarWidget();
        if (!calendar || calendar == fCalendar)
            return;
        fCalendar = calendar;
        if (QWidget *popup = calendar->window(); popup != fPicker.window())
            popup->installEventFilter(this);
        const auto picked = [this](QDate aDate) {
            if (aDate == fDateAtOpen)
                fPicked();
        };
        connect(calendar, &QCalendarWidget::clicked, this, picked);
        connect(calendar, &QCalendarWidget::activated, this, picked);
    }

    QDateTimeEdit &fPicker;
    std::function<void()> fPicked;
    QPointer<QCalendarWidget> fCalendar;
    QDate fDateAtOpen;
};

} // namespace

QString FourDigitYearFormat(const QString &aFormat) {
    QString format;
    bool quoted = false;
    for (qsizetype i = 0; i < aFormat.size(); ++i) {
        const QChar c = aFormat[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u'y') {
            format += c;
            continue;
        }
        while (i + 1 < aFormat.size() && aFormat[i + 1] == u'y')
            ++i;
        format += QStringLiteral("yyyy");
    }
    return format;
}

void SetUpDatePicker(QDateTimeEdit &aPicker) {
    aPicker.setCalendarPopup(true);
    aPicker.setDisplayFormat(FourDigitYearFormat(QLocale().dateFormat(QLocale::ShortFormat)));
    // setMinimumDate() stops at the year 100; the range takes every date a
    // diary can hold.
    aPicker.setDateTimeRange(QDateTime(QDate(1, 1, 1), QTime(0, 0)), aPicker.maximumDateTime());
    aPicker.setKeyboardTracking(false);
}

bool ShowDateQuietly(QDateTimeEdit &aPicker, QDate aDate) {
    if (!aDate.isValid() || aDate < aPicker.minimumDate() || aDate > aPicker.maximumDate())
        return false;
    const QSignalBlocker quiet(aPicker);
    aPicker.setDate(aDate);
    return true;
}

void OnDatePicked(QDateTimeEdit &aPicker, std::function<void()> aPicked) {
    new TDatePickedHook(aPicker, std::move(aPicked)); // owned by the picker
}

} // namespace maplewick
