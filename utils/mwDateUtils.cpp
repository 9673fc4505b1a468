#include "utils/mwDateUtils.h"

#include "model/DateTimeConv.h"

#include <QDate>

#include <array>

namespace maplewick {

namespace {

// Sunday first, as the day of week is counted in the exported texts.
constexpr std::array<const char16_t *, 7> kWeekdayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                           u"Thursday", u"Friday", u"Saturday"};

QString twoDigits(int aValue) {
    return QString::number(aValue).rightJustified(2, u'0');
}

// Plain digits without padding, so the year 999 stays "999".
QString yearMonth(QDate aDate) {
    return QString::number(aDate.year()) + u'-' + twoDigits(aDate.month());
}

} // namespace

QString TMWDateUtils::ToYearMonthStr(TDateTime aDate) {
    const QDate date = ToQDate(aDate);
    return date.isValid() ? yearMonth(date) : QString();
}

QString TMWDateUtils::ToYearMonthDayStr(TDateTime aDate) {
    const QDate date = ToQDate(aDate);
    return date.isValid() ? yearMonth(date) + u'-' + twoDigits(date.day()) : QString();
}

QString TMWDateUtils::ToYearMonthDayWeekdayStr(TDateTime aDate) {
    const QDate date = ToQDate(aDate);
    return date.isValid() ? ToYearMonthDayStr(aDate) + u' ' + WeekdayName(aDate) : QString();
}

QString TMWDateUtils::WeekdayName(TDateTime aDate) {
    const QDate date = ToQDate(aDate);
    if (!date.isValid())
        return {};
    // QDate counts Monday as 1 and Sunday as 7.
    return QString::fromUtf16(kWeekdayNames[date.dayOfWeek() % 7]);
}

} // namespace maplewick
