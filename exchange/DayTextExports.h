#pragma once

// What the month report and the health-value CSV file are for either day
// type. Traits names the type's own parts:
//   Day                              the day type
//   Readings()                       its 24 reading fields, eight per time of day
//   kTimesOfDay                      the three times of day as the files head them
//   CsvDate(TDateTime)               the CSV file's date field
//   ReportReadingLabel(size_t)       a reading's label in the report's health part
//   kHealthConditionLabel            the line before the health condition
//   DayBlock(TTextFileWriter&, Day)  the report's lines of one day
// The rest (the health part of the report, the CSV's header and rows, and
// writing either to a device or to a file) is the same for both.

#include "exchange/DaySelection.h"
#include "exchange/ReadingTexts.h"
#include "exchange/TextFileWriter.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace maplewick {

// Rules between the parts of a day's block.
inline const QString kLongRule(90, u'-');
inline const QString kShortRule(39, u'-');

template <class Traits> struct TDayTextExports {
    using Day = typename Traits::Day;
    using Days = TDaySelectionOf<Day>;

    // A part's heading between short rules; the part's lines and its closing
    // rule are the caller's.
    static void Heading(TTextFileWriter &aWriter, const char *aTitle) {
        aWriter.WriteLine(aTitle);
        aWriter.WriteLine(kShortRule);
    }

    static void HealthPart(TTextFileWriter &aWriter, const Day &aDay) {
        Heading(aWriter, "Health");
        for (size_t timeOfDay = 0; timeOfDay < Traits::kTimesOfDay.size(); ++timeOfDay) {
            aWriter.WriteLine(Traits::kTimesOfDay[timeOfDay]);
            const auto group = ReadingsOfTimeOfDay(Traits::Readings(), int(timeOfDay));
            for (size_t i = 0; i < group.size(); ++i)
                aWriter.WriteLine(QString::fromUtf8(Traits::ReportReadingLabel(i)) + QStringLiteral(": ") +
                                  FieldText(aDay, group[i]));
        }
        aWriter.WriteLine(Traits::kHealthConditionLabel);
        aWriter.WriteLine(aDay.fHealthCondition);
        aWriter.WriteLine(kShortRule);
    }

    static void WriteMonthReport(TTextFileWriter &aWriter, const Days &aDays) {
        for (const Day *day : aDays)
            Traits::DayBlock(aWriter, *day);
    }

    static QString HealthValuesHeader() {
        QString header = QStringLiteral("Date;");
        for (size_t timeOfDay = 0; timeOfDay < Traits::kTimesOfDay.size(); ++timeOfDay) {
            header += QString::fromUtf8(Traits::kTimesOfDay[timeOfDay]) + u';';
            for (int i = 0; i < kReadingsPerTimeOfDay; ++i)
                header += QString::fromUtf8(ReadingNames(size_t(i)).column) + u';';
        }
        return header;
    }

    static QString HealthValuesRow(const Day &aDay) {
        QStringList fields{Traits::CsvDate(aDay.fDate)};
        for (size_t timeOfDay = 0; timeOfDay < Traits::kTimesOfDay.size(); ++timeOfDay) {
            fields.append(QString::fromUtf8(Traits::kTimesOfDay[timeOfDay]));
            for (const auto &reading : ReadingsOfTimeOfDay(Traits::Readings(), int(timeOfDay)))
                fields.append(FieldText(aDay, reading));
        }
        return fields.join(u';');
    }

    static void WriteHealthValues(TTextFileWriter &aWriter, const Days &aDays) {
        aWriter.WriteLine(HealthValuesHeader());
        for (const Day *day : aDays)
            aWriter.WriteLine(HealthValuesRow(*day));
    }

    // aWrite(writer, days) as a whole file on aDevice, byte-order mark first,
    // or as the file aFileName, created or replaced atomically. Both throw
    // TFileError.
    template <void (*Write)(TTextFileWriter &, const Days &)>
    static void ToDevice(QIODevice &aDevice, const Days &aDays) {
        TTextFileWriter writer(aDevice);
        Write(writer, aDays);
    }
    template <void (*Write)(TTextFileWriter &, const Days &)>
    static void ToFile(const QString &aFileName, const Days &aDays) {
        WriteTextFile(aFileName, [&](TTextFileWriter &aWriter) { Write(aWriter, aDays); });
    }
};

} // namespace maplewick
