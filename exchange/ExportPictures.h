#pragma once

// What the exports make of a day's picture bytes: the page's embedded
// picture, the Markdown export's picture file, the PDF's scaled picture.
// Bytes that cannot be read as a picture give nothing, and the export says
// so in their place.

#include "exchange/DaysHtml.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace maplewick {

// Pictures wider than this are scaled down for a page.
inline constexpr int kWebPictureMaxWidth = 1200;

// "jpg", "png" or "bmp" when the bytes start a picture whose header reads.
std::optional<QString> PictureFileExtension(const QByteArray &aBytes);

// JPEG and PNG pictures of at most kWebPictureMaxWidth pixels go unchanged;
// wider ones are scaled to that width (JPEG, or PNG when they have
// transparency), and BMP pictures become PNG.
std::optional<TWebPicture> WebPicture(const QByteArray &aBytes);

// The picture decoded to fit aBox (never enlarged); a null image when the
// bytes cannot be read as a picture.
QImage PictureToFit(const QByteArray &aBytes, QSize aBox);

} // namespace maplewick
