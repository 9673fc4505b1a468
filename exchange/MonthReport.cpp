#include "exchange/MonthReport.h"

#include "exchange/MaplewickDayTexts.h"
#include "utils/mwNumberTexts.h"

#include <array>
#include <utility>

namespace maplewick {
namespace {

using TExports = TMaplewickTextExports;
constexpr auto heading = &TExports::Heading;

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

void weather(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Weather Today");
    for (const TWeatherReading &reading : WeatherReadings())
        aWriter.WriteLine(QString::fromUtf8(reading.label) + QStringLiteral(": ") +
                          FieldText(aDay, *reading.field));
    aWriter.WriteLine("Weather condition:");
    aWriter.WriteLine(aDay.fWeather);
    aWriter.WriteLine(kShortRule);
}

} // namespace

void TMaplewickDayTexts::DayBlock(TTextFileWriter &aWriter, const TDay &aDay) {
    aWriter.WriteLine(kLongRule);
    aWriter.WriteLine(TMWDateUtils::ToYearMonthDayWeekdayStr(aDay.fDate));
    aWriter.WriteLine(kLongRule);
    entries(aWriter, aDay);
    meals(aWriter, aDay);
    TExports::HealthPart(aWriter, aDay);
    weather(aWriter, aDay);
    heading(aWriter, "Thoughts");
    aWriter.WriteLine(aDay.fThoughts);
    aWriter.WriteLine();
}

void WriteMonthReport(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    TExports::WriteMonthReport(aWriter, aDays);
}

void WriteMonthReport(QIODevice &aDevice, const TDaySelection &aDays) {
    TExports::ToDevice<WriteMonthReport>(aDevice, aDays);
}

void WriteMonthReportFile(const QString &aFileName, const TDaySelection &aDays) {
    TExports::ToFile<WriteMonthReport>(aFileName, aDays);
}

} // namespace maplewick
