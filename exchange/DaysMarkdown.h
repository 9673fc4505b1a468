#pragma once

// The days document as CommonMark, with the entries as pipe tables (the
// tables extension every common renderer reads) and the pictures as links to
// files beside it. Every text of the diary is escaped here, so nothing a user
// wrote can become markup.

#include "exchange/DayDocument.h"
#include "exchange/ExportProgress.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace maplewick {

// Stores a day's picture bytes as a file and gives the link to it relative
// to the Markdown file, unencoded ("Diary-pictures/2026-03-12.jpg"); nothing
// when the bytes cannot be read as a picture (the text then says so).
// aName is a file name without extension that is unique within the export.
using TPictureFileStore =
    std::function<std::optional<QString>(const QByteArray &aBytes, const QString &aName)>;

// One line of text as Markdown inline content that renders as exactly that
// text: markup characters escaped, and the spaces at either end kept.
// aLineStart: the text opens a line, where "-", "+", "=" and "1." start
// blocks.
QString MarkdownText(QStringView aLine, bool aLineStart = true);

// Writes the Markdown, one day after the other, reporting each day to
// aProgress. Throws TFileError when the device fails, TExportCancelled.
void WriteDaysMarkdown(QIODevice &aDevice, const TDaysDocument &aDocument, const TPictureFileStore &aPictures,
                       const TExportProgress &aProgress = {});

} // namespace maplewick
