#include "classic/ClassicExports.h"

#include "exchange/MonthReport.h"
#include "exchange/ReadingTexts.h"
#include "exchange/TextFileWriter.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "utils/mwDateUtils.h"

#include <QDir>
#include <QStringList>

#include <array>

namespace maplewick::classic {
namespace {

QString yearMonth(int aYear, int aMonth) {
    return QString::number(aYear) + u'-' + QString::number(aMonth);
}

void heading(TTextFileWriter &aWriter, const char *aTitle) {
    aWriter.WriteLine(aTitle);
    aWriter.WriteLine(kShortRule);
}

// A heading, the text, and the closing rule.
void textPart(TTextFileWriter &aWriter, const char *aTitle, const QString &aText) {
    heading(aWriter, aTitle);
    aWriter.WriteLine(aText);
    aWriter.WriteLine(kShortRule);
}

void health(TTextFileWriter &aWriter, const TDay &aDay) {
    heading(aWriter, "Health");
    const auto readings = ClassicReadingFields();
    for (size_t timeOfDay = 0; timeOfDay < kClassicTimesOfDay.size(); ++timeOfDay) {
        aWriter.WriteLine(kClassicTimesOfDay[timeOfDay]);
        const auto group = ReadingsOfTimeOfDay(readings, int(timeOfDay));
        for (size_t i = 0; i < group.size(); ++i)
            aWriter.WriteLine(QString::fromUtf8(ReadingNames(i).column) + QStringLiteral(": ") +
                              FieldText(aDay, group[i]));
    }
    aWriter.WriteLine("Health Condition:");
    aWriter.WriteLine(aDay.fHealthCondition);
    aWriter.WriteLine(kShortRule);
}

void dayBlock(TTextFileWriter &aWriter, const TDay &aDay) {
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
    health(aWriter, aDay);
    textPart(aWriter, "Weather Today", aDay.fWeather);
    heading(aWriter, "Thoughts");
    aWriter.WriteLine(aDay.fThoughts);
    aWriter.WriteLine();
}

} // namespace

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

QString HealthValuesHeader() {
    QString header = QStringLiteral("Date;");
    for (const char *timeOfDay : kClassicTimesOfDay) {
        header += QString::fromUtf8(timeOfDay) + u';';
        for (int i = 0; i < kReadingsPerTimeOfDay; ++i)
            header += QString::fromUtf8(ReadingNames(i).column) + u';';
    }
    return header;
}

QString HealthValuesRow(const TDay &aDay) {
    QStringList fields{ToYearMonthDayStr(aDay.fDate)};
    const auto readings = ClassicReadingFields();
    for (size_t timeOfDay = 0; timeOfDay < kClassicTimesOfDay.size(); ++timeOfDay) {
        fields.append(QString::fromUtf8(kClassicTimesOfDay[timeOfDay]));
        for (const auto &reading : ReadingsOfTimeOfDay(readings, int(timeOfDay)))
            fields.append(FieldText(aDay, reading));
    }
    return fields.join(u';');
}

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    aWriter.WriteLine(HealthValuesHeader());
    for (const TDay *day : aDays)
        aWriter.WriteLine(HealthValuesRow(*day));
}

void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays) {
    TTextFileWriter writer(aDevice);
    WriteHealthValues(writer, aDays);
}

void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays) {
    WriteTextFile(aFileName, [&](TTextFileWriter &aWriter) { WriteHealthValues(aWriter, aDays); });
}

} // namespace maplewick::classic
