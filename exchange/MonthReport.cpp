#include "exchange/MonthReport.h"

#include "exchange/ReadingTexts.h"
#include "exchange/TextFileWriter.h"
#include "model/DayFields.h"
#include "utils/mwDateUtils.h"
#include "utils/mwNumberTexts.h"

#include <array>
#include <utility>

namespace maplewick {
namespace {

// A part's heading between short rules; the part's lines and its closing rule
// are the caller's.
void heading(TTextFileWriter &aWriter, const char *aTitle) {
    aWriter.WriteLine(aTitle);
    aWriter.WriteLine(kShortRule);
}

QString timesAndTitle(const auto &aEntry, const QString &aTitle) {
    return TimeToStr(aEntry.fFromTime) + u' ' + TimeToStr(aEntry.fToTime) + u' ' + aTitle;
}

void writeUnlessEmpty(TTextFileWriter &aWriter, const QString &aText) {
    if (!aText.isEmpty())
        aWriter.WriteLine(aText);
}

void entries(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Tasks");
    for (const auto &task : aDay.fTasks) {
        aWriter.WriteLine(timesAndTitle(*task, task->fTask));
        writeUnlessEmpty(aWriter, task->fNotes);
    }
    aWriter.WriteLine(kShortRule);
    heading(aWriter, "What else happened besides the tasks");
    aWriter.WriteLine(aDay.fWhatHappenedAdditionalyToTheTasks);
    aWriter.WriteLine(kShortRule);
    heading(aWriter, "Conversations");
    for (const auto &conversation : aDay.fConversations) {
        aWriter.WriteLine(timesAndTitle(*conversation, conversation->fTitle));
        writeUnlessEmpty(aWriter, conversation->fConversation);
    }
    aWriter.WriteLine(kShortRule);
    heading(aWriter, "Shopping");
    for (const auto &shopping : aDay.fShoppings) {
        aWriter.WriteLine(timesAndTitle(*shopping, shopping->fShop));
        writeUnlessEmpty(aWriter, shopping->fShoppingList);
        aWriter.WriteLine(QStringLiteral("Total Purchase Amount: ") +
                          FloatToStr(shopping->fTotalPurchaseAmount));
    }
    aWriter.WriteLine(kShortRule);
}

void meals(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Meals");
    const std::array<std::pair<const char *, const QString *>, 5> meals = {{
        {"Breakfast:", &aDay.fBreakfast},
        {"Lunch:", &aDay.fLunch},
        {"Brunch:", &aDay.fBrunch},
        {"Tee Coffee Time:", &aDay.fTeeCoffeeTime},
        {"Dinner:", &aDay.fDinner},
    }};
    for (const auto &[label, text] : meals) {
        aWriter.WriteLine(label);
        aWriter.WriteLine(*text);
    }
    aWriter.WriteLine(kShortRule);
}

void health(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Health");
    const auto readings = ReadingFields();
    for (int timeOfDay = 0; timeOfDay < int(kTimesOfDay.size()); ++timeOfDay) {
        aWriter.WriteLine(kTimesOfDay[timeOfDay]);
        const auto group = ReadingsOfTimeOfDay(readings, timeOfDay);
        for (size_t i = 0; i < group.size(); ++i)
            aWriter.WriteLine(QString::fromUtf8(ReadingNames(i).reportLabel) + QStringLiteral(": ") +
                              FieldText(aDay, group[i]));
    }
    aWriter.WriteLine("Health condition:");
    aWriter.WriteLine(aDay.fHealthCondition);
    aWriter.WriteLine(kShortRule);
}

void weather(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Weather Today");
    for (const TWeatherReading &reading : WeatherReadings())
        aWriter.WriteLine(QString::fromUtf8(reading.label) + QStringLiteral(": ") +
                          FieldText(aDay, *reading.field));
    aWriter.WriteLine("Weather condition:");
    aWriter.WriteLine(aDay.fWeather);
    aWriter.WriteLine(kShortRule);
}

void dayBlock(TTextFileWriter &aWriter, const TDay &aDay) {
    aWriter.WriteLine(kLongRule);
    aWriter.WriteLine(TMWDateUtils::ToYearMonthDayWeekdayStr(aDay.fDate));
    aWriter.WriteLine(kLongRule);
    entries(aWriter, aDay);
    meals(aWriter, aDay);
    health(aWriter, aDay);
    weather(aWriter, aDay);
    heading(aWriter, "Thoughts");
    aWriter.WriteLine(aDay.fThoughts);
    aWriter.WriteLine();
}

} // namespace

void WriteMonthReport(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    for (const TDay *day : aDays)
        dayBlock(aWriter, *day);
}

void WriteMonthReport(QIODevice &aDevice, const TDaySelection &aDays) {
    TTextFileWriter writer(aDevice);
    WriteMonthReport(writer, aDays);
}

void WriteMonthReportFile(const QString &aFileName, const TDaySelection &aDays) {
    WriteTextFile(aFileName, [&](TTextFileWriter &aWriter) { WriteMonthReport(aWriter, aDays); });
}

} // namespace maplewick
