#include "writing/WritingStreak.h"

#include "model/DateTimeConv.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace maplewick {

int WritingStreak(const TOwnedList<TDay> &aDays, QDate aToday,
                  const std::function<bool(const TDay &)> &aFilled) {
    if (!aToday.isValid())
        return 0;
    // Newest first; the walk stops at the first day missing, so a long
    // diary costs no more than its streak (and a sort when it is not in
    // date order).
    std::vector<const TDay *> days;
    days.reserve(aDays.size());
    for (const auto &day : aDays)
        days.push_back(day.get());
    const auto later = [](const TDay *a, const TDay *b) { return DayBefore(b->fDate, a->fDate); };
    if (!std::ranges::is_sorted(days, later))
        std::ranges::stable_sort(days, later);
    const qint64 today = aToday.toJulianDay();
    qint64 wanted = today;
    int streak = 0;
    for (const TDay *day : days) {
        const qint64 date = ToQDate(day->fDate).toJulianDay();
        if (date > wanted)
            continue; // after today, or a second copy of a day counted
        if (date < wanted) {
            if (wanted != today || date < today - 1)
                break;
            wanted = today - 1; // today is still to be written
        }
        if (aFilled(*day)) {
            ++streak;
            --wanted;
        }
    }
    return streak;
}

QString WritingStreakText(int aDays) {
    if (aDays <= 0)
        return {};
    return aDays == 1 ? QStringLiteral("Writing streak: 1 day")
                      : QStringLiteral("Writing streak: %1 days").arg(aDays);
}

} // namespace maplewick
