#include "classic/ClassicExports.h"

#include "exchange/DayTextExports.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "utils/mwDateUtils.h"

#include <QDir>

namespace maplewick::classic {

// The classic day's parts of the month report and the health-value CSV file.
struct TClassicDayTexts {
    using Day = TDay;
    static std::span<const TDayField<TDay>> Readings() { return ClassicReadingFields(); }
    static constexpr const auto &kTimesOfDay = kClassicTimesOfDay;
    static QString CsvDate(TDateTime aDate) { return ToYearMonthDayStr(aDate); }
    static const char *ReportReadingLabel(size_t aIndex) { return ReadingNames(aIndex).column; }
    static constexpr const char *kHealthConditionLabel = "Health Condition:";
    static void DayBlock(TTextFileWriter &aWriter, const TDay &aDay);
};

namespace {

using TExports = TDayTextExports<TClassicDayTexts>;
constexpr auto heading = &TExports::Heading;

QString yearMonth(int aYear, int aMonth) {
    return QString::number(aYear) + u'-' + QString::number(aMonth);
}

// A heading, the text, and the closing rule.
void textPart(TTextFileWriter &aWriter, const char *aTitle, const QString &aText) {
    heading(aWriter, aTitle);
    aWriter.WriteLine(aText);
    aWriter.WriteLine(kShortRule);
}

} // namespace

void TClassicDayTexts::DayBlock(TTextFileWriter &aWriter, const TDay &aDay) {
    aWriter.WriteLine(kLongRule);
    aWriter.WriteLine(ToYearMonthDayWeekdayStr(aDay.fDate));
    aWriter.WriteLine(kLongRule);
    textPart(aWriter, "Tasks", aDay.fTasks);
    textPart(aWriter, "What happened additionaly to the tasks", aDay.fWhatHappenedAdditionalyToTheTasks);
    heading(aWriter, "Meals");
    aWriter.WriteLine("Breakfast:");
    aWriter.WriteLine(aDay.fBreakfast);
    aWriter.WriteLine("Lunch:");
    aWriter.WriteLine(aDay.fLunch);
    aWriter.WriteLine("Dinner:");
    aWriter.WriteLine(aDay.fDinner);
    aWriter.WriteLine(kShortRule);
    TExports::HealthPart(aWriter, aDay);
    textPart(aWriter, "Weather Today", aDay.fWeather);
    heading(aWriter, "Thoughts");
    aWriter.WriteLine(aDay.fThoughts);
    aWriter.WriteLine();
}

QString ToYearMonthDayStr(TDateTime aDate) {
    const QDate date = ToQDate(aDate);
    return date.isValid() ? yearMonth(date.year(), date.month()) + u'-' + QString::number(date.day())
                          : QString();
}

QString ToYearMonthDayWeekdayStr(TDateTime aDate) {
    const QString date = ToYearMonthDayStr(aDate);
    return date.isEmpty() ? date : date + u' ' + TMWDateUtils::WeekdayName(aDate);
}

QString ExportFileName(const QString &aDiaryFileName, QDate aMonth, const QString &aName) {
    const QString path = QDir::fromNativeSeparators(aDiaryFileName);
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    return folder + yearMonth(aMonth.year(), aMonth.month()) + u'-' + aName;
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

QString HealthValuesHeader() {
    return TExports::HealthValuesHeader();
}

QString HealthValuesRow(const TDay &aDay) {
    return TExports::HealthValuesRow(aDay);
}

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    TExports::WriteHealthValues(aWriter, aDays);
}

void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays) {
    TExports::ToDevice<WriteHealthValues>(aDevice, aDays);
}

void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays) {
    TExports::ToFile<WriteHealthValues>(aFileName, aDays);
}

} // namespace maplewick::classic
