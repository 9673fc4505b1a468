#include "picture/PictureFormat.h"

#include "model/MWError.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureSize.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <array>

namespace maplewick {
namespace {

struct TFormatRow {
    TPictureFormat format;
    const char *qtName;   // Qt's reader (none for JPEG: libjpeg decodes it)
    QByteArrayView magic; // the first bytes of every such file
    std::array<const char *, 4> extensions;
};

const std::array<TFormatRow, 3> kFormats = {{
    {TPictureFormat::Jpeg, nullptr, QByteArrayView("\xFF\xD8\xFF", 3), {"jpg", "jpeg", "jpe", "jfif"}},
    {TPictureFormat::Png, "png", QByteArrayView("\x89PNG\r\n\x1A\n", 8), {"png"}},
    {TPictureFormat::Bmp, "bmp", QByteArrayView("BM", 2), {"bmp", "dib"}},
}};

const TFormatRow &rowOf(TPictureFormat aFormat) {
    for (const TFormatRow &row : kFormats) {
        if (row.format == aFormat)
            return row;
    }
    return kFormats.front();
}

TError unsupportedStream() {
    return TError(QStringLiteral("Nicht unterstütztes Stream-Format"));
}

QImage decodeWithQt(const QByteArray &aBytes, const char *aQtName, QSize aBox) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, aQtName);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxJpegPixels)
        throw unsupportedStream();
    const QSize target = FitSize(size, aBox);
    if (target != size)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        throw unsupportedStream();
    return image;
}

} // namespace

TPictureFormat FormatOfFileName(const QString &aFileName) {
    const QString extension = QFileInfo(aFileName).suffix();
    for (const TFormatRow &row : kFormats) {
        for (const char *known : row.extensions) {
            if (known && extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return row.format;
        }
    }
    throw TError(QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(extension));
}

std::optional<TPictureFormat> FormatOfContent(QByteArrayView aBytes) {
    for (const TFormatRow &row : kFormats) {
        if (aBytes.startsWith(row.magic))
            return row.format;
    }
    return std::nullopt;
}

QImage DecodePicture(const QByteArray &aBytes, TPictureFormat aFormat, QSize aBox) {
    if (aFormat == TPictureFormat::Jpeg)
        return DecodeJpegToFit(aBytes, aBox);
    return decodeWithQt(aBytes, rowOf(aFormat).qtName, aBox);
}

QImage DecodePictureBytes(const QByteArray &aBytes, QSize aBox) {
    const std::optional<TPictureFormat> format = FormatOfContent(aBytes);
    if (!format)
        throw unsupportedStream();
    return DecodePicture(aBytes, *format, aBox);
}

} // namespace maplewick
