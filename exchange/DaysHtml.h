#pragma once

// The days document as one self-contained HTML5 file: UTF-8, a small screen
// and print style sheet, the entries as tables, pictures embedded as data
// URLs. Every text of the diary is escaped here, so nothing a user wrote can
// become markup.

#include "exchange/DayDocument.h"
#include "exchange/ExportProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace maplewick {

// A picture as a page embeds it.
struct TWebPicture {
    QByteArray mimeType; // "image/jpeg"
    QByteArray bytes;
    QSize size;
};
// Prepares a day's picture bytes for the page; nothing when they cannot be
// read as a picture (the page then says so instead).
using TWebPictureMaker = std::function<std::optional<TWebPicture>(const QByteArray &aBytes)>;

// Text as HTML character data: "&", "<", ">", quotes escaped, characters
// that HTML does not allow in a document (controls, noncharacters, lone
// surrogates) replaced by U+FFFD, line breaks as <br>.
QString HtmlText(QStringView aText);

// Writes the page, one day after the other, reporting each day to
// aProgress. Throws TFileError when the device fails, TExportCancelled.
void WriteDaysHtml(QIODevice &aDevice, const TDaysDocument &aDocument, const TWebPictureMaker &aPictures,
                   const TExportProgress &aProgress = {});

} // namespace maplewick
