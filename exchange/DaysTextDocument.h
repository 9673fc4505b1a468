#pragma once

// Days as QTextDocuments: the PDF export paints one a day page by page, and
// the backups window shows single days with them. Texts go in as
// text through the cursor, so nothing a user wrote is read as markup.

#include "exchange/DayDocument.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

class QTextCursor;
class QTextDocument;

namespace maplewick {

struct TTextDocumentLook {
    // The largest a picture is shown, in the document's pixels; pictures
    // are decoded pictureScale times as large, for print.
    QSize pictureBox{640, 480};
    qreal pictureScale = 1;
    // The document's pixels per screen pixel: lines, margins and padding
    // are scaled by it (a document laid out for a 300 dpi printer uses 3.125).
    qreal unit = 1;
    // The parts (by caption) drawn on the highlight colour.
    QSet<QString> highlighted;
    QColor highlight{255, 236, 150};
};

// An empty document in the exports' body font.
std::unique_ptr<QTextDocument> NewDaysTextDocument();

// The font of a day's heading.
QFont DayHeadingFont();

// A document's title at the end of aDocument, and "No entries" under it.
void AppendDocTitle(QTextDocument &aDocument, const QString &aTitle, const TTextDocumentLook &aLook);
void AppendNoEntries(QTextDocument &aDocument, const TTextDocumentLook &aLook);

// One day at the end of aDocument: its heading, then its parts.
void AppendDocDay(QTextDocument &aDocument, const TDocDay &aDay, const TTextDocumentLook &aLook);

// For a paginated document: a part's heading that ends a page moves to the
// next page, with the part it heads (a picture the layout moved to the next
// page takes its heading along).
void KeepHeadingsWithTheirParts(QTextDocument &aDocument);

} // namespace maplewick
