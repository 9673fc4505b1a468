#include "exchange/ExportPictures.h"

#include "model/MWError.h"
#include "picture/PictureFormat.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <climits>

namespace maplewick {
namespace {

constexpr int kWebJpegQuality = 85;

struct TPictureHeader {
    TPictureFormat format;
    QSize size;
};

const char *qtFormatName(TPictureFormat aFormat) {
    switch (aFormat) {
    case TPictureFormat::Jpeg:
        return "jpeg";
    case TPictureFormat::Png:
        return "png";
    case TPictureFormat::Bmp:
        return "bmp";
    }
    return "";
}

// The format and size from the header alone.
std::optional<TPictureHeader> readHeader(const QByteArray &aBytes) {
    const std::optional<TPictureFormat> format = FormatOfContent(aBytes);
    if (!format)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormatName(*format));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return TPictureHeader{*format, size};
}

std::optional<TWebPicture> encoded(const QImage &aImage) {
    const bool png = aImage.hasAlphaChannel();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    if (!png)
        writer.setQuality(kWebJpegQuality);
    if (!writer.write(aImage))
        return std::nullopt;
    return TWebPicture{png ? QByteArray("image/png") : QByteArray("image/jpeg"), buffer.data(),
                       aImage.size()};
}

} // namespace

std::optional<QString> PictureFileExtension(const QByteArray &aBytes) {
    const std::optional<TPictureHeader> header = readHeader(aBytes);
    if (!header)
        return std::nullopt;
    switch (header->format) {
    case TPictureFormat::Jpeg:
        return QStringLiteral("jpg");
    case TPictureFormat::Png:
        return QStringLiteral("png");
    case TPictureFormat::Bmp:
        return QStringLiteral("bmp");
    }
    return std::nullopt;
}

std::optional<TWebPicture> WebPicture(const QByteArray &aBytes) {
    const std::optional<TPictureHeader> header = readHeader(aBytes);
    if (!header)
        return std::nullopt;
    if (header->size.width() <= kWebPictureMaxWidth) {
        if (header->format == TPictureFormat::Jpeg)
            return TWebPicture{"image/jpeg", aBytes, header->size};
        if (header->format == TPictureFormat::Png)
            return TWebPicture{"image/png", aBytes, header->size};
    }
    const QImage image = PictureToFit(aBytes, QSize(kWebPictureMaxWidth, INT_MAX / 2));
    if (image.isNull())
        return std::nullopt;
    return encoded(image);
}

QImage PictureToFit(const QByteArray &aBytes, QSize aBox) {
    try {
        return DecodePictureBytes(aBytes, aBox);
    } catch (const TError &) {
        return {};
    }
}

} // namespace maplewick
