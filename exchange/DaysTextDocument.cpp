#include "exchange/DaysTextDocument.h"

#include "exchange/ExportPictures.h"
#include "exchange/LayoutBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextTableCell>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace maplewick {
namespace {

constexpr qreal kBodyPointSize = 10;
constexpr qreal kTitlePointSize = 18;
constexpr qreal kDayPointSize = 14;
constexpr qreal kPartPointSize = 11;
// Between the widest caption of a day's values and the values, in screen
// pixels.
constexpr qreal kValueGap = 12;
// Marks the blocks that head a part.
constexpr int kPartHeadingProperty = QTextFormat::UserProperty + 1;

QTextCharFormat charFormat(qreal aPointSize, bool aBold = false, bool aItalic = false) {
    QTextCharFormat format;
    format.setFontPointSize(aPointSize);
    format.setFontWeight(aBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(aItalic);
    return format;
}

class TDocumentBuilder {
public:
    TDocumentBuilder(QTextDocument &aDocument, const TTextDocumentLook &aLook)
        : fDocument(aDocument), fLook(aLook), fCursor(&aDocument), fReuseBlock(aDocument.isEmpty()) {
        fCursor.movePosition(QTextCursor::End);
        // One edit: the document is laid out once, at its end.
        fCursor.beginEditBlock();
    }
    ~TDocumentBuilder() { fCursor.endEditBlock(); }
    TDocumentBuilder(const TDocumentBuilder &) = delete;
    TDocumentBuilder &operator=(const TDocumentBuilder &) = delete;

    // A new block with the given look, holding aText.
    void block(const QString &aText, const QTextCharFormat &aChar, qreal aTopMargin = 0,
               const QColor &aBackground = {}, bool aPageBreak = false, bool aPartHeading = false) {
        QTextBlockFormat format;
        format.setTopMargin(aTopMargin * fLook.unit);
        format.setBottomMargin(2 * fLook.unit);
        if (aPartHeading)
            format.setProperty(kPartHeadingProperty, true);
        if (aBackground.isValid())
            format.setBackground(aBackground);
        if (aPageBreak)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (fReuseBlock) {
            // An empty document and a table end in an empty block: use it.
            fCursor.setBlockFormat(format);
            fCursor.setBlockCharFormat(aChar);
            fReuseBlock = false;
        } else {
            fCursor.insertBlock(format, aChar);
        }
        insertLines(aText, aChar);
    }

    void title(const QString &aTitle) { block(aTitle, charFormat(kTitlePointSize, true)); }

    void day(const TDocDay &aDay) {
        // The values of all the day's groups start in one column, just after
        // the widest of their captions.
        const QTextCharFormat caption = charFormat(kBodyPointSize, true);
        qreal captionsWidth = 0;
        for (const TDocPart &part : aDay.parts) {
            if (const auto *values = std::get_if<TDocValues>(&part)) {
                for (const TDocValue &value : values->values)
                    captionsWidth = std::max(captionsWidth, tabWidth(value.caption, caption));
            }
        }
        fValueTab = std::ceil(captionsWidth) + kValueGap;
        block(aDay.heading, charFormat(kDayPointSize, true), fReuseBlock ? 0 : 12);
        for (const TDocPart &part : aDay.parts) {
            const QColor background =
                fLook.highlighted.contains(PartCaption(part)) ? fLook.highlight : QColor();
            block(PartCaption(part), charFormat(kPartPointSize, true), 8, background, false, true);
            std::visit([&](const auto &aKind) { body(aDay, aKind, background); }, part);
        }
    }

    void noEntries() { block(kNoEntriesText, charFormat(kBodyPointSize), 8); }

private:
    // Line breaks of a text become line separators within its block.
    void insertLines(const QString &aText, const QTextCharFormat &aChar) {
        const QList<QStringView> lines = TextLines(aText);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                fCursor.insertText(QString(QChar::LineSeparator), aChar);
            fCursor.insertText(WithLayoutBreaks(lines[i]), aChar);
        }
    }

    void body(const TDocDay &, const TDocText &aText, const QColor &aBackground) {
        block(aText.text, charFormat(kBodyPointSize), 0, aBackground);
    }

    // A table after the current block; the cursor ends in a new block below it.
    void table(int aRows, int aColumns, bool aHeader, const QColor &aBackground,
               const std::function<QString(int, int)> &aCell) {
        QTextTableFormat format;
        format.setBorder(0.75 * fLook.unit);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setBorderCollapse(true);
        format.setCellPadding(2 * fLook.unit);
        format.setBottomMargin(4 * fLook.unit);
        format.setCellSpacing(0);
        format.setHeaderRowCount(aHeader ? 1 : 0);
        if (aBackground.isValid())
            format.setBackground(aBackground);
        QTextTable *table = fCursor.insertTable(aRows, aColumns, format);
        for (int row = 0; row < aRows; ++row) {
            for (int column = 0; column < aColumns; ++column) {
                QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
                const bool bold = (aHeader && row == 0) || (!aHeader && column == 0);
                const QTextCharFormat look = charFormat(kBodyPointSize, bold);
                const QString text = aCell(row, column); // the lines below are views into it
                const QList<QStringView> lines = TextLines(text);
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        cell.insertText(QString(QChar::LineSeparator), look);
                    cell.insertText(WithLayoutBreaks(lines[i]), look);
                }
            }
        }
        fCursor.movePosition(QTextCursor::End);
        fReuseBlock = true;
    }

    void body(const TDocDay &, const TDocTable &aTable, const QColor &aBackground) {
        table(int(aTable.rows.size()) + 1, int(aTable.columns.size()), true, aBackground,
              [&](int aRow, int aColumn) {
                  return aRow == 0 ? aTable.columns.value(aColumn)
                                   : aTable.rows[size_t(aRow - 1)].value(aColumn);
              });
    }

    // How wide aText is in aFormat's font where the document is laid out
    // (the PDF's resolution, or the screen's), in the units of tab positions:
    // the layout takes those in screen pixels and scales them to its paint
    // device as it does fonts, by the device's resolution over the screen's.
    qreal tabWidth(const QString &aText, const QTextCharFormat &aFormat) const {
        QFont font = fDocument.defaultFont();
        font.setPointSizeF(aFormat.fontPointSize());
        font.setWeight(QFont::Weight(aFormat.fontWeight()));
        const QPaintDevice *device = fDocument.documentLayout()->paintDevice();
        if (!device)
            return QFontMetricsF(font).horizontalAdvance(aText);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal screenDpi = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) ? 96
                                : screen ? qRound(screen->logicalDotsPerInchY())
                                         : 100;
        return QFontMetricsF(font, device).horizontalAdvance(aText) * screenDpi / device->logicalDpiY();
    }

    // Values as lines of caption and value, the values at one tab stop: they
    // line up like a table's and lay out far faster than one.
    void body(const TDocDay &, const TDocValues &aValues, const QColor &aBackground) {
        block(QString(), charFormat(kBodyPointSize), 0, aBackground);
        QTextBlockFormat format = fCursor.blockFormat();
        format.setTabPositions({QTextOption::Tab(fValueTab, QTextOption::LeftTab)});
        fCursor.setBlockFormat(format);
        const QTextCharFormat caption = charFormat(kBodyPointSize, true);
        const QTextCharFormat text = charFormat(kBodyPointSize);
        for (size_t i = 0; i < aValues.values.size(); ++i) {
            const TDocValue &value = aValues.values[i];
            if (i > 0)
                fCursor.insertText(QString(QChar::LineSeparator), text);
            fCursor.insertText(value.caption, caption);
            fCursor.insertText(QStringLiteral("\t"), text);
            insertLines(value.unit.isEmpty() ? value.value : value.value + u' ' + value.unit, text);
        }
    }

    void body(const TDocDay &, const TDocPicture &aPicture, const QColor &aBackground) {
        const qreal scale = std::max<qreal>(1, fLook.pictureScale);
        const QSize box = (QSizeF(fLook.pictureBox) * scale).toSize();
        const QImage image = PictureToFit(aPicture.bytes, box);
        const QSize size = image.size();
        if (image.isNull()) {
            block(kPictureLeftOutText, charFormat(kBodyPointSize, false, true), 0, aBackground);
            return;
        }
        const QUrl name(QStringLiteral("maplewick-picture:%1").arg(++fPictures));
        fDocument.addResource(QTextDocument::ImageResource, name, image);
        block(QString(), charFormat(kBodyPointSize), 2, aBackground);
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(qreal(size.width()) / scale);
        format.setHeight(qreal(size.height()) / scale);
        fCursor.insertImage(format);
    }

    QTextDocument &fDocument;
    const TTextDocumentLook &fLook;
    QTextCursor fCursor;
    bool fReuseBlock;
    int fPictures = 0;
    qreal fValueTab = 0; // where the day's values start, in tab units
};

} // namespace

std::unique_ptr<QTextDocument> NewDaysTextDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QFont font = document->defaultFont();
    font.setPointSizeF(kBodyPointSize);
    document->setDefaultFont(font);
    return document;
}

QFont DayHeadingFont() {
    QFont font = NewDaysTextDocument()->defaultFont();
    font.setPointSizeF(kDayPointSize);
    font.setBold(true);
    return font;
}

void AppendDocTitle(QTextDocument &aDocument, const QString &aTitle, const TTextDocumentLook &aLook) {
    TDocumentBuilder builder(aDocument, aLook);
    builder.title(aTitle);
}

void AppendNoEntries(QTextDocument &aDocument, const TTextDocumentLook &aLook) {
    TDocumentBuilder builder(aDocument, aLook);
    builder.noEntries();
}

void AppendDocDay(QTextDocument &aDocument, const TDocDay &aDay, const TTextDocumentLook &aLook) {
    TDocumentBuilder builder(aDocument, aLook);
    builder.day(aDay);
}

void KeepHeadingsWithTheirParts(QTextDocument &aDocument) {
    const qreal pageHeight = aDocument.pageSize().height();
    if (pageHeight <= 0)
        return;
    QAbstractTextDocumentLayout *layout = aDocument.documentLayout();
    // The page of a block's first or last line. A line that does not fit on
    // a page is moved to the next, and the block's rectangle stays where the
    // block began: only the line knows (a picture is one line).
    const auto pageOf = [&](const QTextBlock &aBlock, bool aLastLine) {
        qreal top = layout->blockBoundingRect(aBlock).top();
        if (const QTextLayout *lines = aBlock.layout(); lines && lines->lineCount() > 0)
            top += lines->lineAt(aLastLine ? lines->lineCount() - 1 : 0).y();
        // A moved line starts at the page's top, give or take the layout's
        // rounding.
        return int((top + 0.5) / pageHeight);
    };
    // Moving a heading moves what follows it: look again until nothing moves.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<QTextBlock> orphans;
        for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            if (format.boolProperty(kPartHeadingProperty) &&
                format.pageBreakPolicy() != QTextFormat::PageBreak_AlwaysBefore && block.next().isValid() &&
                pageOf(block, true) != pageOf(block.next(), false))
                orphans.push_back(block);
        }
        if (orphans.empty())
            return;
        for (const QTextBlock &block : orphans) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

} // namespace maplewick
