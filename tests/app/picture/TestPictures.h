#pragma once

// Small pictures made by the tests: JPEGs and PNGs from Qt's writer, and JPEGs
// whose header claims another size. (What only libjpeg writes, such as CMYK,
// comes from tests/support/JpegEncoder.h.)

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QSize>

namespace maplewick::test {

// A picture of aSize in aColor with a black diagonal, so scaling shows.
inline QImage TestImage(QSize aSize, QColor aColor = Qt::red, QImage::Format aFormat = QImage::Format_RGB32) {
    QImage image(aSize, QImage::Format_RGB32);
    image.fill(aColor);
    for (int i = 0; i < std::min(aSize.width(), aSize.height()); ++i)
        image.setPixel(i, i, qRgb(0, 0, 0));
    return image.convertToFormat(aFormat);
}

inline QByteArray Encode(const QImage &aImage, const char *aFormat, bool aProgressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, aFormat);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(aProgressive);
    writer.write(aImage);
    return bytes;
}

inline QByteArray Jpeg(QSize aSize, QColor aColor = Qt::red) {
    return Encode(TestImage(aSize, aColor), "jpg");
}

// The JPEG with the size in its frame header (SOF0 baseline or SOF2
// progressive) replaced: the data stays that of the small picture.
inline QByteArray WithClaimedSize(QByteArray aJpeg, quint16 aWidth, quint16 aHeight) {
    for (qsizetype i = 2; i + 8 < aJpeg.size(); ++i) {
        const auto marker = uchar(aJpeg[i + 1]);
        if (uchar(aJpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            aJpeg[i + 5] = char(aHeight >> 8);
            aJpeg[i + 6] = char(aHeight & 0xFF);
            aJpeg[i + 7] = char(aWidth >> 8);
            aJpeg[i + 8] = char(aWidth & 0xFF);
            break;
        }
    }
    return aJpeg;
}

} // namespace maplewick::test
