#pragma once

// What export-month and export-health share: the month argument and the run
// from a diary file through the month's days to the written file.

#include "exchange/DaySelection.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

#include <QDate>

#include <optional>

namespace maplewick::tool {

// "YYYY-MM", for example 2025-03.
inline std::optional<QDate> ParseYearMonth(const QString &aText) {
    const QDate month = QDate::fromString(aText + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return month.isValid() ? std::optional(month) : std::nullopt;
}

// The two forms of an export: into a file, atomically, and into an open
// device (a named pipe).
template <class Selection> struct TSelectionWriter {
    void (*toFile)(const QString &aFileName, const Selection &aDays);
    void (*toDevice)(QIODevice &aDevice, const Selection &aDays);
};

// Reads aFile, selects aMonth's days and lets aWrite write them to aOut.
template <class Diary, class Write>
int ExportMonth(const QString &aFile, QDate aMonth, const QString &aOut, Write aWrite,
                const TPassphraseOptions &aOptions) {
    const TDiaryForExit<Diary> diary;
    const TInputRead read = ReadInputDiary(aFile, *diary, aOptions);
    if (!read.complete)
        return Fail(read.line);
    TDaySelectionOf<typename decltype(Diary::fDB)::value_type::element_type> days;
    SearchActualMonth(*diary, days, aMonth.year(), aMonth.month());
    try {
        WriteOutputFile(
            aOut, [&](const QString &aFileName) { aWrite.toFile(aFileName, days); },
            [&](QIODevice &aDevice) { aWrite.toDevice(aDevice, days); });
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
    }
    return 0;
}

// The argument handling of both exports: FILE YYYY-MM OUT [--classic].
template <class WriteFull, class WriteClassic>
int RunMonthExport(const QStringList &aArgs, const TPassphraseOptions &aOptions, WriteFull aWriteFull,
                   WriteClassic aWriteClassic) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 3)
        return kWrongUsage;
    const auto month = ParseYearMonth(args[1]);
    if (!month)
        return Fail(QStringLiteral("'%1' is not a month of the form YYYY-MM").arg(args[1]), 2);
    return classicDiary ? ExportMonth<classic::TDiary>(args[0], *month, args[2], aWriteClassic, aOptions)
                        : ExportMonth<TDiary>(args[0], *month, args[2], aWriteFull, aOptions);
}

} // namespace maplewick::tool
