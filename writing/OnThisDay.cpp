#include "writing/OnThisDay.h"

#include "model/DateTimeConv.h"
#include "model/FilledDays.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace maplewick {

namespace {

// aText's words on one line, cut at a word after aLength characters.
QString oneLine(const QString &aText, qsizetype aLength) {
    QString line = aText.simplified();
    if (line.size() <= aLength)
        return line;
    qsizetype cut = line.lastIndexOf(u' ', aLength);
    if (cut <= 0)
        cut = aLength;
    return line.first(cut) + QChar(0x2026);
}

} // namespace

QString DaySnippet(const TDay &aDay, qsizetype aLength) {
    const std::array<const QString *, 8> texts = {&aDay.fThoughts,  &aDay.fWhatHappenedAdditionalyToTheTasks,
                                                  &aDay.fBreakfast, &aDay.fBrunch,
                                                  &aDay.fLunch,     &aDay.fTeeCoffeeTime,
                                                  &aDay.fDinner,    &aDay.fHealthCondition};
    for (const QString *text : texts) {
        if (!text->trimmed().isEmpty())
            return oneLine(*text, aLength);
    }
    if (!aDay.fTasks.empty())
        return oneLine(aDay.fTasks.front()->fTask, aLength);
    if (!aDay.fConversations.empty())
        return oneLine(aDay.fConversations.front()->fTitle, aLength);
    if (!aDay.fShoppings.empty())
        return oneLine(aDay.fShoppings.front()->fShop, aLength);
    return {};
}

std::vector<TOnThisDay> OnThisDay(const TOwnedList<TDay> &aDays, QDate aShown, qsizetype aSnippetLength) {
    std::vector<TOnThisDay> found;
    if (!aShown.isValid())
        return found;
    const bool leapDay = aShown.month() == 2 && aShown.day() == 29;
    for (const auto &day : aDays) {
        const QDate date = ToQDate(day->fDate);
        if (date.year() >= aShown.year() || date.month() != aShown.month())
            continue;
        const bool same = date.day() == aShown.day();
        const bool standIn = leapDay && date.day() == 28 && !QDate::isLeapYear(date.year());
        if ((!same && !standIn) || !IsDayFilled(*day))
            continue;
        // A diary may hold a date twice (an old file): the first one counts.
        if (std::ranges::any_of(found, [&](const TOnThisDay &aFound) { return aFound.date == date; }))
            continue;
        found.push_back({.date = date,
                         .snippet = DaySnippet(*day, aSnippetLength),
                         .morningWeight = day->fWeightAtMorning,
                         .leapDayStandIn = standIn});
    }
    std::ranges::sort(found, [](const TOnThisDay &a, const TOnThisDay &b) { return b.date < a.date; });
    return found;
}

} // namespace maplewick
