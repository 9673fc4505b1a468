#include "exchange/DaysExport.h"

#include "exchange/DaysHtml.h"
#include "exchange/DaysMarkdown.h"
#include "exchange/DaysPdf.h"
#include "exchange/ExportFileNames.h"
#include "exchange/ExportPictures.h"
#include "model/ByteSink.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "utils/mwDateUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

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

// The names the Markdown export gives its pictures: the date, a count for
// further days of that date, the format's extension.
bool isExportPictureName(const QString &aName) {
    static const QRegularExpression pattern(QStringLiteral("^\\d+-\\d\\d-\\d\\d(-\\d+)?\\.(jpg|png|bmp)$"));
    return pattern.match(aName).hasMatch();
}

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

void writeFile(const QString &aFileName, const QByteArray &aBytes) {
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size() || !file.flush())
        throw TFileError(QStringLiteral("%1: %2").arg(aFileName, WriteFailureText(file)));
}

// The picture folder of a Markdown export: built under a temporary name
// beside the file, put in place (replacing the folder of an earlier export
// of that name) only with the file itself.
class TPictureFolder {
public:
    explicit TPictureFolder(const QString &aMarkdownFile)
        : fFolder(MarkdownPictureFolder(aMarkdownFile)), fLink(QFileInfo(fFolder).fileName()) {
        const QFileInfo existing(fFolder);
        if (existing.exists() && !existing.isDir())
            throw TFileError(QStringLiteral("%1 exists and is not a folder").arg(fFolder));
        if (existing.isDir()) {
            for (const QString &entry : QDir(fFolder).entryList(QDir::AllEntries | QDir::Hidden |
                                                                QDir::System | QDir::NoDotAndDotDot)) {
                if (!isExportPictureName(entry) || !QFileInfo(fFolder + u'/' + entry).isFile())
                    throw TFileError(QStringLiteral("%1 holds other files than the pictures of an export")
                                         .arg(QDir::toNativeSeparators(fFolder)));
            }
        }
    }

    // Stores the picture, or nothing when the bytes are not one.
    std::optional<QString> store(const QByteArray &aBytes, const QString &aName) {
        const std::optional<QString> extension = PictureFileExtension(aBytes);
        if (!extension)
            return std::nullopt;
        if (!fTemporary) {
            fTemporary.emplace(QFileInfo(fFolder).absolutePath() + QStringLiteral("/.") + fLink +
                               QStringLiteral("-XXXXXX"));
            if (!fTemporary->isValid())
                throw TFileError(QStringLiteral("%1: %2").arg(fFolder, fTemporary->errorString()));
        }
        const QString fileName = aName + u'.' + *extension;
        writeFile(fTemporary->filePath(fileName), aBytes);
        return fLink + u'/' + fileName;
    }

    // Puts the pictures in place and then the file; on failure the earlier
    // folder comes back.
    void commitWith(QSaveFile &aFile) {
        if (!fTemporary) {
            commit(aFile);
            return;
        }
        std::optional<QString> previous;
        if (QFileInfo::exists(fFolder)) {
            previous = fTemporary->path() + QStringLiteral("-previous");
            if (!QDir().rename(fFolder, *previous))
                throw TFileError(
                    QStringLiteral("%1 cannot be replaced").arg(QDir::toNativeSeparators(fFolder)));
        }
        if (!QDir().rename(fTemporary->path(), fFolder)) {
            if (previous)
                QDir().rename(*previous, fFolder);
            throw TFileError(QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(fFolder)));
        }
        fTemporary->setAutoRemove(false);
        try {
            commit(aFile);
        } catch (...) {
            QDir(fFolder).removeRecursively();
            if (previous)
                QDir().rename(*previous, fFolder);
            throw;
        }
        if (previous)
            QDir(*previous).removeRecursively();
    }

private:
    QString fFolder;
    QString fLink;
    std::optional<QTemporaryDir> fTemporary;
};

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
    const QString fileName = AppendMissingExtension(aChosenFileName, DaysFormatTexts(aFormat).extension);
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
        TPictureFolder pictures(aFileName);
        openForWriting(file);
        WriteDaysMarkdown(
            file, aDocument,
            [&](const QByteArray &aBytes, const QString &aName) { return pictures.store(aBytes, aName); },
            aProgress);
        pictures.commitWith(file);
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
