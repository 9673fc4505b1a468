#include "exchange/DaysExport.h"

#include "exchange/DaysHtml.h"
#include "exchange/DaysMarkdown.h"
#include "exchange/DaysPdf.h"
#include "exchange/ExportFileNames.h"
#include "exchange/ExportPictures.h"
#include "exchange/MarkdownPictureFolder.h"
#include "model/ByteSink.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "utils/mwDateUtils.h"

#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace maplewick {
namespace {

const std::array<TDaysFormatTexts, 3> kFormats = {{
    {QStringLiteral("html"), QStringLiteral("HTML- Files (*.html)"), QStringLiteral("html"),
     QStringLiteral(".html")},
    {QStringLiteral("md"), QStringLiteral("Markdown- Files (*.md)"), QStringLiteral("md"),
     QStringLiteral(".md")},
    {QStringLiteral("pdf"), QStringLiteral("PDF- Files (*.pdf)"), QStringLiteral("pdf"),
     QStringLiteral(".pdf")},
}};

// Opens a QSaveFile for aFileName, or throws TFileError.
void openForWriting(QSaveFile &aFile) {
    if (!aFile.open(QIODevice::WriteOnly))
        throw TFileError(aFile.errorString());
}

// Puts the written file in place. commit() does not notice when its own
// final flush fails (Qt 6.4): flush first.
void commit(QSaveFile &aFile) {
    if (!aFile.flush() || !aFile.commit())
        throw TFileError(WriteFailureText(aFile));
}

} // namespace

const TDaysFormatTexts &DaysFormatTexts(TDaysFormat aFormat) {
    return kFormats[size_t(aFormat)];
}

std::optional<TDaysFormat> DaysFormatNamed(QStringView aName) {
    for (size_t i = 0; i < kFormats.size(); ++i) {
        if (kFormats[i].name == aName)
            return TDaysFormat(i);
    }
    return std::nullopt;
}

QString DefaultDaysFileName(QDate aFrom, QDate aTo, TDaysFormat aFormat) {
    const bool wholeMonth = aFrom.day() == 1 && aTo == aFrom.addMonths(1).addDays(-1);
    const QString range = wholeMonth ? TMWDateUtils::ToYearMonthStr(FromQDate(aFrom))
                                     : TMWDateUtils::ToYearMonthDayStr(FromQDate(aFrom)) + u'-' +
                                           TMWDateUtils::ToYearMonthDayStr(FromQDate(aTo));
    return range + QStringLiteral("-Diary") + DaysFormatTexts(aFormat).extension;
}

QString MarkdownPictureFolder(const QString &aMarkdownFile) {
    const QFileInfo file(aMarkdownFile);
    QString name = file.fileName();
    if (name.endsWith(QLatin1String(".md")) && name.size() > 3)
        name.chop(3);
    return file.absolutePath() + u'/' + name + QStringLiteral("-pictures");
}

void WriteDaysToDevice(const TDaysDocument &aDocument, TDaysFormat aFormat, QIODevice &aDevice,
                       const TExportProgress &aProgress) {
    switch (aFormat) {
    case TDaysFormat::Html:
        WriteDaysHtml(aDevice, aDocument, WebPicture, aProgress);
        break;
    case TDaysFormat::Markdown:
        throw TFileError(QStringLiteral("a Markdown export is written to a file, beside its pictures"));
    case TDaysFormat::Pdf:
        WriteDaysPdf(aDevice, aDocument, aProgress);
        break;
    }
}

QString ExportDays(const TDaysDocument &aDocument, TDaysFormat aFormat, const QString &aChosenFileName,
                   const TExportProgress &aProgress) {
    QString fileName = AppendMissingExtension(aChosenFileName, DaysFormatTexts(aFormat).extension);
    WriteDaysFile(aDocument, aFormat, fileName, aProgress);
    return fileName;
}

void WriteDaysFile(const TDaysDocument &aDocument, TDaysFormat aFormat, const QString &aFileName,
                   const TExportProgress &aProgress) {
    QSaveFile file(aFileName);
    switch (aFormat) {
    case TDaysFormat::Html:
        openForWriting(file);
        WriteDaysHtml(file, aDocument, WebPicture, aProgress);
        commit(file);
        break;
    case TDaysFormat::Markdown: {
        TMarkdownPictureFolder pictures(aFileName);
        openForWriting(file);
        WriteDaysMarkdown(
            file, aDocument,
            [&](const QByteArray &aBytes, const QString &aName) { return pictures.Store(aBytes, aName); },
            aProgress);
        pictures.CommitWith([&] { commit(file); });
        break;
    }
    case TDaysFormat::Pdf:
        openForWriting(file);
        WriteDaysPdf(file, aDocument, aProgress);
        commit(file);
        break;
    }
}

} // namespace maplewick
