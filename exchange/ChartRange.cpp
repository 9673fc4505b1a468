#include "exchange/ChartRange.h"

#include "model/DateTimeConv.h"

#include <algorithm>

namespace maplewick {
namespace {

QDate clamped(QDate aDate) {
    return std::clamp(aDate, FirstCalendarDay(), LastCalendarDay());
}

// The locale's short date format with its year and the separators that tie
// the year to the rest taken out.
QString withoutYear(const QString &aFormat) {
    const qsizetype first = aFormat.indexOf(u'y');
    if (first < 0)
        return aFormat;
    qsizetype last = first;
    while (last + 1 < aFormat.size() && aFormat[last + 1] == u'y')
        ++last;
    const auto isField = [](QChar aChar) { return aChar.isLetter() || aChar == u'\''; };
    qsizetype from = first;
    qsizetype to = last + 1;
    if (to < aFormat.size()) { // the year first: the separators after it go
        while (to < aFormat.size() && !isField(aFormat[to]))
            ++to;
    } else { // the year last: the separators before it
        while (from > 0 && !isField(aFormat[from - 1]))
            --from;
        // "dd.MM.yy": the dot after the month stays, as German writes it.
        if (from < first && aFormat[from] == u'.')
            ++from;
    }
    return (aFormat.left(from) + aFormat.mid(to)).trimmed();
}

} // namespace

TDateSpan RangeEndingOn(TChartRange aRange, QDate aEnd) {
    switch (aRange) {
    case TChartRange::Last7Days:
        return {clamped(aEnd.addDays(-6)), aEnd};
    case TChartRange::Last30Days:
        return {clamped(aEnd.addDays(-30)), aEnd};
    case TChartRange::Last3Months:
        // From the day after, back: a range ending on a month's last day
        // holds whole months.
        return {clamped(aEnd.addDays(1).addMonths(-3)), aEnd};
    case TChartRange::LastYear:
        return {clamped(aEnd.addDays(1).addYears(-1)), aEnd};
    case TChartRange::AllDays:
    case TChartRange::Custom:
        break;
    }
    return {aEnd, aEnd};
}

TDateSpan ShiftedRange(TChartRange aRange, TDateSpan aSpan, int aSteps) {
    if (aRange == TChartRange::AllDays)
        return aSpan;
    for (; aSteps < 0; ++aSteps) {
        if (aSpan.from <= FirstCalendarDay())
            break;
        if (aRange == TChartRange::Custom)
            aSpan = {clamped(aSpan.from.addDays(-aSpan.Days())), aSpan.from.addDays(-1)};
        else
            aSpan = RangeEndingOn(aRange, aSpan.from.addDays(-1));
    }
    for (; aSteps > 0; --aSteps) {
        if (aSpan.to >= LastCalendarDay())
            break;
        const QDate first = aSpan.to.addDays(1);
        QDate last;
        switch (aRange) {
        case TChartRange::Last7Days:
            last = first.addDays(6);
            break;
        case TChartRange::Last30Days:
            last = first.addDays(30);
            break;
        case TChartRange::Last3Months:
            last = first.addMonths(3).addDays(-1);
            break;
        case TChartRange::LastYear:
            last = first.addYears(1).addDays(-1);
            break;
        case TChartRange::AllDays: // not reached
        case TChartRange::Custom:
            last = first.addDays(aSpan.Days() - 1);
            break;
        }
        aSpan = {first, clamped(last)};
    }
    return aSpan;
}

std::optional<TDateSpan> DiarySpan(const TDiary &aDiary) {
    std::optional<TDateSpan> span;
    const auto add = [&](const auto &aDay) {
        const QDate date = ToQDate(aDay->fDate);
        if (!date.isValid())
            return;
        if (!span)
            span = TDateSpan{date, date};
        span->from = std::min(span->from, date);
        span->to = std::max(span->to, date);
    };
    if (InDateOrder(aDiary) && !aDiary.fDB.empty()) {
        add(aDiary.fDB.front());
        add(aDiary.fDB.back());
    } else {
        for (const auto &day : aDiary.fDB)
            add(day);
    }
    return span;
}

TAxisUnit AxisUnitFor(qint64 aDays) {
    if (aDays <= 45)
        return TAxisUnit::Days;
    if (aDays <= 200)
        return TAxisUnit::Weeks;
    if (aDays <= qint64{3} * 366)
        return TAxisUnit::Months;
    return TAxisUnit::Years;
}

QString AxisDateFormat(TAxisUnit aUnit, const QLocale &aLocale) {
    switch (aUnit) {
    case TAxisUnit::Days:
    case TAxisUnit::Weeks:
        return withoutYear(aLocale.dateFormat(QLocale::ShortFormat));
    case TAxisUnit::Months:
        return QStringLiteral("MMM yyyy");
    case TAxisUnit::Years:
        return QStringLiteral("yyyy");
    }
    return {};
}

} // namespace maplewick
