#include "exchange/DayDocument.h"

#include "exchange/DaySelection.h"
#include "exchange/ReadingTexts.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "model/FilledDays.h"
#include "utils/mwDateUtils.h"
#include "utils/mwNumberTexts.h"

#include <array>
#include <span>
#include <type_traits>

namespace maplewick {
namespace {

// A table row's caption without its colon: "Breakfast:" is "Breakfast".
template <class Day> QString captionOf(const TDayField<Day> &aField, const char *aFallback) {
    QString caption = QString::fromUtf8(aField.caption ? aField.caption : aFallback).trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

template <class Day> bool holdsSomething(const Day &aDay, const TDayField<Day> &aField) {
    return std::visit(
        [&](auto aMember) {
            const auto &value = aDay.*aMember;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>)
                return !value.isEmpty();
            else if constexpr (std::is_same_v<Value, bool>)
                return value;
            else // NaN is something
                return !(value == 0) || !ZeroMeansNotRead(aField);
        },
        aField.member);
}

template <class Day>
void addText(std::vector<TDocPart> &aParts, const Day &aDay, const TDayField<Day> &aField,
             const char *aFallback = nullptr) {
    const QString &text = aDay.*std::get<QString Day::*>(aField.member);
    if (!text.isEmpty())
        aParts.emplace_back(TDocText{captionOf(aField, aFallback), text});
}

void addText(std::vector<TDocPart> &aParts, const TDay &aDay, const char *aName,
             const char *aFallback = nullptr) {
    addText(aParts, aDay, *FindDayField(aName), aFallback);
}

void addValues(std::vector<TDocPart> &aParts, TDocValues aValues) {
    if (!aValues.values.empty())
        aParts.emplace_back(std::move(aValues));
}

// The readings of the three times of day that were read, each group under
// its heading.
template <class Day>
void addReadings(std::vector<TDocPart> &aParts, const Day &aDay, std::span<const TDayField<Day>> aReadings,
                 const std::array<const char *, 3> &aHeadings) {
    for (int timeOfDay = 0; timeOfDay < int(aHeadings.size()); ++timeOfDay) {
        TDocValues group{QString::fromUtf8(aHeadings[timeOfDay]), {}};
        const auto readings = ReadingsOfTimeOfDay(aReadings, timeOfDay);
        for (size_t i = 0; i < readings.size(); ++i) {
            if (holdsSomething(aDay, readings[i]))
                group.values.push_back({QString::fromUtf8(ReadingNames(i).caption),
                                        FieldText(aDay, readings[i]),
                                        QString::fromUtf8(ReadingNames(i).unit)});
        }
        addValues(aParts, std::move(group));
    }
}

template <class Entry, class Row>
void addTable(std::vector<TDocPart> &aParts, const char *aCaption,
              std::initializer_list<const char *> aColumns, const TOwnedList<Entry> &aEntries, Row aRow) {
    if (aEntries.empty())
        return;
    QStringList columns;
    for (const char *column : aColumns)
        columns.append(QString::fromUtf8(column));
    TDocTable table{QString::fromUtf8(aCaption), std::move(columns), {}};
    table.rows.reserve(aEntries.size());
    for (const auto &entry : aEntries)
        table.rows.push_back(aRow(*entry));
    aParts.emplace_back(std::move(table));
}

template <class Entry> QStringList times(const Entry &aEntry) {
    return {EntryTimeText(aEntry.fFromTime), EntryTimeText(aEntry.fToTime)};
}

template <class Diary> TDaysDocument describeDays(const Diary &aDiary, QDate aFrom, QDate aTo) {
    TDaySelectionOf<typename decltype(Diary::fDB)::value_type::element_type> days;
    SearchDaysBetween(aDiary, days, aFrom, aTo);
    TDaysDocument document{DaysDocumentTitle(aFrom, aTo), {}};
    for (const auto *day : days) {
        if (IsDayFilled(*day))
            document.days.push_back(DescribeDay(*day));
    }
    return document;
}

} // namespace

QList<QStringView> TextLines(QStringView aText) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] != u'\r' && aText[i] != u'\n')
            continue;
        lines.append(aText.sliced(start, i - start));
        if (aText[i] == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(aText.sliced(start));
    return lines;
}

const QString &PartCaption(const TDocPart &aPart) {
    return std::visit([](const auto &aKind) -> const QString & { return aKind.caption; }, aPart);
}

TDocDay DescribeDay(const TDay &aDay) {
    TDocDay day{aDay.fDate, TMWDateUtils::ToYearMonthDayWeekdayStr(aDay.fDate), {}};
    auto &parts = day.parts;
    addTable(parts, "Tasks", {"From", "To", "Task", "Notes"}, aDay.fTasks,
             [](const TTask &aTask) { return times(aTask) << aTask.fTask << aTask.fNotes; });
    addText(parts, aDay, "fWhatHappenedAdditionalyToTheTasks");
    addTable(
        parts, "Conversations", {"From", "To", "Title", "Conversation"}, aDay.fConversations,
        [](const TConversation &aEntry) { return times(aEntry) << aEntry.fTitle << aEntry.fConversation; });
    addTable(parts, "Shopping", {"From", "To", "Shop", "Shopping list", "Amount"}, aDay.fShoppings,
             [](const TShopping &aEntry) {
                 return times(aEntry)
                        << aEntry.fShop << aEntry.fShoppingList << FloatToStr(aEntry.fTotalPurchaseAmount);
             });
    for (const char *meal : {"fBreakfast", "fLunch", "fBrunch", "fTeeCoffeeTime", "fDinner"})
        addText(parts, aDay, meal);
    addReadings(parts, aDay, ReadingFields(), kTimesOfDay);
    addText(parts, aDay, "fHealthCondition", "Health condition");
    TDocValues weather{QStringLiteral("Weather"), {}};
    for (const TWeatherReading &reading : WeatherReadings()) {
        if (holdsSomething(aDay, *reading.field))
            weather.values.push_back({QString::fromUtf8(reading.label), FieldText(aDay, *reading.field),
                                      QString::fromUtf8(reading.unit)});
    }
    addValues(parts, std::move(weather));
    addText(parts, aDay, "fWeather", "Weather condition");
    addText(parts, aDay, "fThoughts", "Thoughts");
    if (!aDay.fPicture.isEmpty())
        parts.emplace_back(TDocPicture{QStringLiteral("Picture"), aDay.fPicture});
    return day;
}

TDocDay DescribeDay(const classic::TDay &aDay) {
    TDocDay day{aDay.fDate, TMWDateUtils::ToYearMonthDayWeekdayStr(aDay.fDate), {}};
    // The classic table holds its texts around the readings in reading order.
    const auto fields = ClassicDayFields();
    const auto readings = ClassicReadingFields();
    bool readingsDone = false;
    for (const auto &field : fields) {
        if (&field >= readings.data() && &field < readings.data() + readings.size()) {
            if (!readingsDone)
                addReadings(day.parts, aDay, readings, kClassicTimesOfDay);
            readingsDone = true;
            continue;
        }
        addText(day.parts, aDay, field);
    }
    return day;
}

QString DaysDocumentTitle(QDate aFrom, QDate aTo) {
    const auto text = [](QDate aDate) { return TMWDateUtils::ToYearMonthDayStr(FromQDate(aDate)); };
    if (aFrom == aTo)
        return QStringLiteral("Diary of ") + text(aFrom);
    return QStringLiteral("Diary from ") + text(aFrom) + QStringLiteral(" to ") + text(aTo);
}

TDaysDocument DescribeDays(const TDiary &aDiary, QDate aFrom, QDate aTo) {
    return describeDays(aDiary, aFrom, aTo);
}

TDaysDocument DescribeDays(const classic::TDiary &aDiary, QDate aFrom, QDate aTo) {
    return describeDays(aDiary, aFrom, aTo);
}

} // namespace maplewick
