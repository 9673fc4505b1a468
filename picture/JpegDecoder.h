#pragma once

// JPEG decoding with libjpeg-turbo, scaled while decoding: the inverse DCT
// produces the smallest of the sizes 1/8 to 8/8 that still covers the size
// the picture is shown at, so a 50-megapixel photo never exists at full size
// in memory. A smooth scale does the rest.

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace maplewick {

// Pictures with more pixels are refused before anything is allocated; the
// format allows 65,500 x 65,500, which a corrupt header can claim.
inline constexpr qint64 kMaxJpegPixels = 200'000'000;
// The most libjpeg may allocate for its own buffers. A progressive JPEG keeps
// all its coefficients in memory (about 3 bytes per pixel for 4:2:0).
inline constexpr long kMaxJpegWorkingMemory = 512L * 1024 * 1024;
// Within that, a picture may use at most this many bytes of working memory per
// byte of its file (and 16 MB in any case). A complete progressive JPEG spends
// at least one bit on every 8 x 8 block of each scan, so its coefficients
// never need more than about 1024 bytes per file byte; a few hundred corrupt
// bytes that claim a huge picture fail at once instead of costing seconds and
// hundreds of megabytes each time their day is shown.
inline constexpr long kJpegMemoryPerFileByte = 2048;
inline constexpr long kMinJpegWorkingMemory = 16L * 1024 * 1024;

// The error text of a libjpeg message number.
QString JpegErrorText(int aMessageCode);

// Decodes JPEG data to a picture of FitSize(its size, aBox). Throws
// maplewick::TError("JPEG-Fehler #n") with libjpeg's message number on data
// libjpeg cannot read; damage after the header (a truncated file) is not an
// error: what was there is shown, the rest stays grey.
QImage DecodeJpegToFit(QByteArrayView aJpeg, QSize aBox);

} // namespace maplewick
