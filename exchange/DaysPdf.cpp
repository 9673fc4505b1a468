#include "exchange/DaysPdf.h"

#include "exchange/DaysTextDocument.h"
#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace maplewick {
namespace {

constexpr int kResolution = 300;         // dots per inch of the PDF's layout
constexpr qreal kMarginMillimetres = 18; // around the text
constexpr qreal kFooterMillimetres = 8;  // room for the page number
constexpr qreal kScreenDpi = 96;         // the unit of picture sizes in a text document
constexpr qreal kMillimetresPerInch = 25.4;
// After a day's heading at the top of the further pages it runs onto.
const QString kContinuedText = QStringLiteral(" (continued)");

// The PDF writer does not look at what its device's writes return, so it
// writes through this: a short or failed write is kept and reported after.
class TCheckedDevice : public QIODevice {
public:
    explicit TCheckedDevice(QIODevice &aTarget) : fTarget(aTarget) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Throws TFileError when a write failed.
    void check() const {
        if (fFailure)
            throw TFileError(*fFailure);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aCount) override {
        if (fFailure)
            return -1;
        if (fTarget.write(aData, aCount) != aCount) {
            fFailure = WriteFailureText(fTarget);
            return -1;
        }
        return aCount;
    }

private:
    QIODevice &fTarget;
    std::optional<QString> fFailure;
};

} // namespace

void WriteDaysPdf(QIODevice &aDevice, const TDaysDocument &aDocument, const TExportProgress &aProgress) {
    TCheckedDevice device(aDevice);
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setTitle(aDocument.title);
    writer.setCreator(QStringLiteral("Maplewick"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                    QPageLayout::Millimeter));

    const qreal dotsPerMillimetre = kResolution / kMillimetresPerInch;
    const QSizeF body(writer.width(), writer.height() - kFooterMillimetres * dotsPerMillimetre);
    TTextDocumentLook look;
    look.unit = kResolution / kScreenDpi;
    // A day that runs onto further pages repeats its heading at their top:
    // every page of a day's document leaves room for it (on the first, that
    // room stays free at the foot).
    const QFont headingFont = DayHeadingFont();
    const qreal headingRoom = std::ceil(QFontMetricsF(headingFont, &writer).lineSpacing() + 6 * look.unit);
    const QSizeF page(body.width(), body.height() - headingRoom);
    // Pictures at most the width of the text and half its height, decoded
    // at one and a half times the screen size (about 150 dpi) for print: a
    // picture that does not fit below the text moves to the next page whole.
    const qreal toScreen = kScreenDpi / kResolution;
    look.pictureBox = QSize(int(page.width() * toScreen), int(page.height() * toScreen / 2));
    look.pictureScale = 1.5;

    // Each day is a document of its own, starting on a new page: one
    // document for all days would make every table's insertion walk all the
    // others, and a day's document lives only while its pages are painted.
    const qsizetype days = qsizetype(aDocument.days.size());
    const qsizetype parts = std::max<qsizetype>(days, 1);
    const auto partDocument = [&](qsizetype aIndex, const TTextDocumentLook &aLook) {
        std::unique_ptr<QTextDocument> document = NewDaysTextDocument();
        // Each of these lays the whole document out again: set them while
        // it is empty.
        document->documentLayout()->setPaintDevice(&writer);
        document->setDocumentMargin(0);
        document->setPageSize(page);
        if (aIndex == 0)
            AppendDocTitle(*document, aDocument.title, aLook);
        if (days == 0)
            AppendNoEntries(*document, aLook);
        else
            AppendDocDay(*document, aDocument.days[size_t(aIndex)], aLook);
        // Painting a page would shape every block it touches anew; a long
        // block spans many pages, so each keeps its shaped text.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        KeepHeadingsWithTheirParts(*document);
        return document;
    };
    QPainter painter;
    if (!painter.begin(&writer))
        throw TFileError(WriteFailureText(aDevice));
    device.check();
    QFont footerFont = NewDaysTextDocument()->defaultFont();
    footerFont.setPointSizeF(8);
    int pageNumber = 0;
    for (qsizetype i = 0; i < parts; ++i) {
        const std::unique_ptr<QTextDocument> document = partDocument(i, look);
        for (int own = 0; own < document->pageCount(); ++own, ++pageNumber) {
            if (pageNumber > 0 && !writer.newPage())
                throw TFileError(WriteFailureText(aDevice));
            device.check();
            const qreal top = own == 0 ? 0 : headingRoom;
            if (own > 0 && days > 0) {
                painter.setFont(headingFont);
                painter.drawText(QRectF(0, 0, page.width(), headingRoom), Qt::AlignLeft | Qt::AlignTop,
                                 aDocument.days[size_t(i)].heading + kContinuedText);
            }
            painter.save();
            painter.translate(0, top - own * page.height());
            // The layout draws every line that touches the rectangle: it
            // ends a dot above the next page's first line, which would
            // otherwise show as a strip at this page's foot.
            document->drawContents(&painter, QRectF(0, own * page.height(), page.width(), page.height() - 1));
            painter.restore();
            painter.setFont(footerFont);
            painter.drawText(QRectF(0, body.height(), body.width(), writer.height() - body.height()),
                             Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("Page %1").arg(pageNumber + 1));
        }
        ReportProgress(aProgress, i + 1, parts);
    }
    if (!painter.end())
        throw TFileError(WriteFailureText(aDevice));
    device.check();
}

} // namespace maplewick
