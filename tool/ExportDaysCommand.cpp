#include "exchange/DaysExport.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

#include <QDate>

namespace maplewick::tool {
namespace {

// Removes "--name VALUE" or "--name=VALUE" from aArgs; the value, or a null
// string when the option is missing (an empty one when its value is).
QString takeOption(QStringList &aArgs, const QString &aName) {
    for (qsizetype i = 0; i < aArgs.size(); ++i) {
        if (aArgs[i] == aName) {
            QString value = aArgs.value(i + 1, QStringLiteral(""));
            aArgs.remove(i, std::min<qsizetype>(2, aArgs.size() - i));
            return value;
        }
        if (aArgs[i].startsWith(aName + u'=')) {
            QString value = aArgs[i].mid(aName.size() + 1);
            aArgs.remove(i);
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    return {};
}

template <class Diary>
int exportDays(const QString &aFile, QDate aFrom, QDate aTo, const QString &aOut, TDaysFormat aFormat,
               const TPassphraseOptions &aOptions) {
    // Its text names the picture folder, which Qt must be able to spell.
    if (aFormat == TDaysFormat::Markdown && !IsQtFileName(aOut))
        return Fail(
            QStringLiteral("%1: a Markdown export needs a name in UTF-8, for the folder of its pictures "
                           "that it names; nothing was written")
                .arg(aOut));
    Diary diary;
    const TInputRead read = ReadInputDiary(aFile, diary, aOptions);
    if (!read.complete)
        return Fail(read.line);
    try {
        // The name as given: the tool adds no extension.
        const TDaysDocument document = DescribeDays(diary, aFrom, aTo);
        WriteOutputFile(
            aOut, [&](const QString &aFileName) { WriteDaysFile(document, aFormat, aFileName); },
            [&](QIODevice &aDevice) { WriteDaysToDevice(document, aFormat, aDevice); });
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
    }
    return 0;
}

} // namespace

// export-days FILE FROM TO OUT --format html|md|pdf [--classic]: the filled
// days from FROM to TO (YYYY-MM-DD, both included) as the window's Export
// menu writes them.
int RunExportDays(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    const QString formatName = takeOption(args, QStringLiteral("--format"));
    if (args.size() != 4 || formatName.isNull())
        return kWrongUsage;
    const std::optional<TDaysFormat> format = DaysFormatNamed(formatName);
    if (!format)
        return Fail(QStringLiteral("'%1' is not a format: html, md or pdf").arg(formatName), 2);
    const QDate from = QDate::fromString(args[1], Qt::ISODate);
    const QDate to = QDate::fromString(args[2], Qt::ISODate);
    for (const auto &[date, text] : {std::pair(from, args[1]), std::pair(to, args[2])}) {
        if (!date.isValid())
            return Fail(QStringLiteral("'%1' is not a date of the form YYYY-MM-DD").arg(text), 2);
    }
    if (from > to)
        return Fail(QStringLiteral("FROM (%1) is after TO (%2)").arg(args[1], args[2]), 2);
    return classicDiary ? exportDays<classic::TDiary>(args[0], from, to, args[3], *format, aOptions)
                        : exportDays<TDiary>(args[0], from, to, args[3], *format, aOptions);
}

} // namespace maplewick::tool
