#pragma once

// The exports of days as files, for the window, the tool and the tests: the
// three formats with their dialog texts and proposed names, and the writing
// itself. A failed or cancelled export leaves nothing behind: an existing
// file of the chosen name stays as it was.

#include "exchange/DayDocument.h"
#include "exchange/ExportProgress.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <optional>

namespace maplewick {

enum class TDaysFormat { Html, Markdown, Pdf };

struct TDaysFormatTexts {
    QString name;      // as the tool's --format names it: "html", "md", "pdf"
    QString filter;    // the save dialog's filter: "HTML- Files (*.html)"
    QString suffix;    // the dialog's default suffix: "html"
    QString extension; // appended to a chosen name that lacks it: ".html"
};
const TDaysFormatTexts &DaysFormatTexts(TDaysFormat aFormat);
std::optional<TDaysFormat> DaysFormatNamed(QStringView aName);

// "2026-03-Diary.html" for a whole month, else
// "2026-03-01-2026-04-15-Diary.html".
QString DefaultDaysFileName(QDate aFrom, QDate aTo, TDaysFormat aFormat);

// The folder the Markdown export puts its pictures in, beside aMarkdownFile:
// "notes.md" keeps them in "notes-pictures".
QString MarkdownPictureFolder(const QString &aMarkdownFile);

// Writes aDocument as aFileName. Throws TFileError (nothing written, an
// existing file unchanged) and TExportCancelled (likewise).
void WriteDaysFile(const TDaysDocument &aDocument, TDaysFormat aFormat, const QString &aFileName,
                   const TExportProgress &aProgress = {});

// Writes aDocument as HTML or PDF straight to aDevice (a pipe, say). The
// Markdown export needs a file beside its picture folder: TFileError.
void WriteDaysToDevice(const TDaysDocument &aDocument, TDaysFormat aFormat, QIODevice &aDevice,
                       const TExportProgress &aProgress = {});

// WriteDaysFile under aChosenFileName with the format's extension appended
// when the name lacks it, as the window's commands do; returns the name
// written.
QString ExportDays(const TDaysDocument &aDocument, TDaysFormat aFormat, const QString &aChosenFileName,
                   const TExportProgress &aProgress = {});

} // namespace maplewick
