#pragma once

// JPEG files encoded with libjpeg for the tests, the benchmarks and the fuzz
// seeds: the kinds Qt's writer cannot make (CMYK, progressive or arithmetic
// coding, restarts, chosen sampling) and large photos written row by row.
// Callers link libjpeg.

#include <QByteArray>

#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

#include <jpeglib.h>

namespace maplewick::test {

struct TJpegShape {
    int width = 0;
    int height = 0;
    // 1: grey, 3: RGB, 4: CMYK (stored inverted, as image editors write it).
    int components = 3;
    int quality = 75;
};

// aFillRow fills the samples of row aY (width * components of them); aSetUp
// shapes the compressor after its defaults and the quality are set.
inline QByteArray EncodeJpeg(const TJpegShape &aShape,
                             const std::function<void(std::span<JSAMPLE> aRow, int aY)> &aFillRow,
                             const std::function<void(jpeg_compress_struct &)> &aSetUp = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(aShape.width);
    info.image_height = JDIMENSION(aShape.height);
    info.input_components = aShape.components;
    info.in_color_space = aShape.components == 1   ? JCS_GRAYSCALE
                          : aShape.components == 4 ? JCS_CMYK
                                                   : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, aShape.quality, TRUE);
    if (aSetUp)
        aSetUp(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(aShape.width) * size_t(aShape.components));
    while (info.next_scanline < info.image_height) {
        aFillRow(row, int(info.next_scanline));
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    std::free(out);
    return bytes;
}

} // namespace maplewick::test
