#pragma once

// The two exports of Maplewick Classic, as plain functions over the classic
// model: the month text report and the health-value CSV file. They share the
// text-file writer, the reading names and the number texts with the Maplewick
// exports; what is classic is the day (tasks as one text, three meals), the
// date texts without leading zeros and the "At ..." headings.

#include "exchange/DaySelection.h"
#include "model/UnitDiary.h"

#include <QDate>
#include <QIODevice>
#include <QString>

namespace maplewick {
class TTextFileWriter;
}

namespace maplewick::classic {

using TDaySelection = TDaySelectionOf<TDay>;

// Year, month and day in decimal without leading zeros: 2023-3-7.
QString ToYearMonthDayStr(TDateTime aDate);
// The same with one space and the English weekday name: 2023-3-7 Tuesday.
QString ToYearMonthDayWeekdayStr(TDateTime aDate);

// The names the export dialogs propose after the month: "2023-3-Diary.txt".
inline const QString kMonthReportName = QStringLiteral("Diary.txt");
inline const QString kHealthValuesName = QStringLiteral("HealthValues.csv");

// The folder part of aDiaryFileName with its trailing separator (nothing for
// a diary without a file), then year, "-", month without leading zero, "-"
// and aName: /home/me/2023-3-Diary.txt.
QString ExportFileName(const QString &aDiaryFileName, QDate aMonth, const QString &aName);

void WriteMonthReport(TTextFileWriter &aWriter, const TDaySelection &aDays);
// The whole file, byte-order mark first. Throws TFileError.
void WriteMonthReport(QIODevice &aDevice, const TDaySelection &aDays);
// Creates or replaces the file, atomically. Throws TFileError.
void WriteMonthReportFile(const QString &aFileName, const TDaySelection &aDays);

QString HealthValuesHeader();
QString HealthValuesRow(const TDay &aDay);

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays);
// The whole file, byte-order mark first. Throws TFileError.
void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays);
// Creates or replaces the file, atomically. Throws TFileError.
void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays);

} // namespace maplewick::classic
