#include "picture/JpegDecoder.h"

#include "model/MWError.h"
#include "picture/PictureSize.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it needs its types.
#include <jerror.h>

namespace maplewick {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp in decode(). Only plain C data lives between
// the two, so no destructor is skipped.
struct TJpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr aInfo) {
    std::longjmp(reinterpret_cast<TJpegErrorManager *>(aInfo->err)->jump, 1);
}

// Warnings (corrupt or missing data after the header) are not shown: the
// picture is decoded as far as its data goes.
void emitMessage(j_common_ptr, int) {}
void outputMessage(j_common_ptr) {}

// Owns the decompressor; destroying a never-created one is harmless because
// libjpeg checks its memory manager pointer, which starts out null.
struct TDecompressor {
    TDecompressor() {
        info.err = jpeg_std_error(&error.base);
        error.base.error_exit = errorExit;
        error.base.emit_message = emitMessage;
        error.base.output_message = outputMessage;
    }
    ~TDecompressor() { jpeg_destroy_decompress(&info); }
    TDecompressor(const TDecompressor &) = delete;
    TDecompressor &operator=(const TDecompressor &) = delete;

    jpeg_decompress_struct info{};
    TJpegErrorManager error{};
    QImage image;
};

constexpr J_COLOR_SPACE kQtRgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Adobe writes CMYK inverted (0 = full ink), which is what nearly every CMYK
// JPEG holds; each pixel turns into RGB32 in place.
void cmykRowToRgb32(uchar *aRow, int aWidth) {
    auto *pixel = reinterpret_cast<QRgb *>(aRow);
    for (int x = 0; x < aWidth; ++x) {
        const uchar *cmyk = aRow + std::ptrdiff_t{4} * x;
        const int k = cmyk[3];
        pixel[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

// Picks the smallest DCT scale N/8 whose output still covers aTarget.
void chooseScale(jpeg_decompress_struct &aInfo, QSize aTarget) {
    aInfo.scale_denom = 8;
    for (unsigned num = 1; num <= 8; ++num) {
        aInfo.scale_num = num;
        jpeg_calc_output_dimensions(&aInfo);
        if (aInfo.output_width >= unsigned(aTarget.width()) &&
            aInfo.output_height >= unsigned(aTarget.height()))
            return;
    }
}

// Fills aD.image; false with aD.error.base.msg_code set when libjpeg fails.
bool decode(TDecompressor &aD, QByteArrayView aJpeg, QSize aBox) {
    jpeg_decompress_struct &info = aD.info;
    if (setjmp(aD.error.jump))
        return false;

    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use =
        std::clamp(long(std::min<qint64>(aJpeg.size(), kMaxJpegWorkingMemory) * kJpegMemoryPerFileByte),
                   kMinJpegWorkingMemory, kMaxJpegWorkingMemory);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(aJpeg.data()),
                 static_cast<unsigned long>(aJpeg.size()));
    jpeg_read_header(&info, TRUE);

    if (qint64(info.image_width) * info.image_height > kMaxJpegPixels) {
        info.err->msg_code = JERR_IMAGE_TOO_BIG;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kQtRgb32Order;
    const QSize target = FitSize(QSize(int(info.image_width), int(info.image_height)), aBox);
    chooseScale(info, target);
    // Reduced pictures need no smooth chroma upsampling: the cheaper box
    // upsampling lets libjpeg merge it with the colour conversion.
    if (info.scale_num < info.scale_denom)
        info.do_fancy_upsampling = FALSE;

    aD.image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (aD.image.isNull()) {
        info.err->msg_code = JERR_OUT_OF_MEMORY;
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        uchar *row = aD.image.scanLine(int(info.output_scanline));
        JSAMPROW rows[] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk)
            cmykRowToRgb32(row, aD.image.width());
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QString JpegErrorText(int aMessageCode) {
    return QStringLiteral("JPEG-Fehler #%1").arg(aMessageCode);
}

QImage DecodeJpegToFit(QByteArrayView aJpeg, QSize aBox) {
    TDecompressor decompressor;
    if (!decode(decompressor, aJpeg, aBox))
        throw TError(JpegErrorText(decompressor.error.base.msg_code));
    QImage image = std::move(decompressor.image);
    const QSize target =
        FitSize(QSize(int(decompressor.info.image_width), int(decompressor.info.image_height)), aBox);
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace maplewick
