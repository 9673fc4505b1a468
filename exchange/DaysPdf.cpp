#include "exchange/DaysPdf.h"

#include "exchange/DaysTextDocument.h"
#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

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
    // at twice the screen size so that they print sharply.
    const qreal toScreen = kScreenDpi / kResolution;
    TTextDocumentLook look;
    look.pictureBox = QSize(int(body.width() * toScreen), int(body.height() * toScreen / 2));
    look.pictureScale = 2;
    look.dayPerPage = true;
    look.unit = kResolution / kScreenDpi;

    const qsizetype days = qsizetype(aDocument.days.size());
    std::unique_ptr<QTextDocument> document =
        DaysTextDocument(aDocument, look, [&](qsizetype aDone, qsizetype) {
            return !aProgress || aProgress(aDone, 2 * days);
        });
    document->documentLayout()->setPaintDevice(&writer);
    document->setDocumentMargin(0);
    document->setPageSize(body);
    KeepHeadingsWithTheirParts(*document);
    const int pages = document->pageCount();

    QPainter painter;
    if (!painter.begin(&writer))
        throw TFileError(WriteFailureText(aDevice));
    device.check();
    QFont footerFont = document->defaultFont();
    footerFont.setPointSizeF(8);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage())
            throw TFileError(WriteFailureText(aDevice));
        device.check();
        painter.save();
        painter.translate(0, -page * body.height());
        document->drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, body.height(), body.width(), writer.height() - body.height()),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        // The pages are the second half of the work.
        ReportProgress(aProgress, days + (days ? (page + 1) * days / pages : 0), 2 * days);
    }
    if (!painter.end())
        throw TFileError(WriteFailureText(aDevice));
    device.check();
}

} // namespace maplewick
