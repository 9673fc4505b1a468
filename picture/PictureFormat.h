#pragma once

// The picture formats the picture control reads: JPEG (decoded by libjpeg
// with DCT scaling), PNG and BMP through Qt's readers. A file's format is
// chosen by its extension, a day's bytes are recognised by their content.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace maplewick {

enum class TPictureFormat { Jpeg, Png, Bmp };

// The format named by aFileName's extension (case ignored). Throws
// TError("Unbekannte Bilddateierweiterung (.ext)") for any other extension.
TPictureFormat FormatOfFileName(const QString &aFileName);

// The format whose signature aBytes start with, if any.
std::optional<TPictureFormat> FormatOfContent(QByteArrayView aBytes);

// Decodes aBytes as aFormat to fit aBox (FitSize). Throws TError: JPEG data
// with libjpeg's "JPEG-Fehler #n", other formats with "Nicht unterstütztes
// Stream-Format".
QImage DecodePicture(const QByteArray &aBytes, TPictureFormat aFormat, QSize aBox);

// DecodePicture with the format recognised from the content; bytes of no
// known format throw TError("Nicht unterstütztes Stream-Format").
QImage DecodePictureBytes(const QByteArray &aBytes, QSize aBox);

} // namespace maplewick
