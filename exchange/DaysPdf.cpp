#include "exchange/DaysPdf.h"

#include "exchange/DaysTextDocument.h"
#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace maplewick {
namespace {

constexpr int kResolution = 300;         // dots per inch of the PDF's layout
constexpr qreal kMarginMillimetres = 18; // around the text
constexpr qreal kFooterMillimetres = 8;  // room for the page number
constexpr qreal kScreenDpi = 96;         // the unit of picture sizes in a text document
constexpr qreal kMillimetresPerInch = 25.4;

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
    // Pictures at most the width of the text and half its height, decoded
    // at one and a half times the screen size (about 150 dpi) for print.
    const qreal toScreen = kScreenDpi / kResolution;
    TTextDocumentLook look;
    look.pictureBox = QSize(int(body.width() * toScreen), int(body.height() * toScreen / 2));
    look.pictureScale = 1.5;
    look.unit = kResolution / kScreenDpi;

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
        document->setPageSize(body);
        if (aIndex == 0)
            AppendDocTitle(*document, aDocument.title, aLook);
        if (days == 0)
            AppendNoEntries(*document, aLook);
        else
            AppendDocDay(*document, aDocument.days[size_t(aIndex)], aLook);
        KeepHeadingsWithTheirParts(*document);
        return document;
    };
    QPainter painter;
    if (!painter.begin(&writer))
        throw TFileError(WriteFailureText(aDevice));
    device.check();
    QFont footerFont = NewDaysTextDocument()->defaultFont();
    footerFont.setPointSizeF(8);
    int page = 0;
    for (qsizetype i = 0; i < parts; ++i) {
        const std::unique_ptr<QTextDocument> document = partDocument(i, look);
        for (int own = 0; own < document->pageCount(); ++own, ++page) {
            if (page > 0 && !writer.newPage())
                throw TFileError(WriteFailureText(aDevice));
            device.check();
            painter.save();
            painter.translate(0, -own * body.height());
            document->drawContents(&painter, QRectF(QPointF(0, own * body.height()), body));
            painter.restore();
            painter.setFont(footerFont);
            painter.drawText(QRectF(0, body.height(), body.width(), writer.height() - body.height()),
                             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1").arg(page + 1));
        }
        ReportProgress(aProgress, i + 1, parts);
    }
    if (!painter.end())
        throw TFileError(WriteFailureText(aDevice));
    device.check();
}

} // namespace maplewick
