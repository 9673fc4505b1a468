// The picture of a day from its stored bytes, as the picture control decodes
// it: the format recognised from the content, JPEG through libjpeg with DCT
// scaling, PNG and BMP through Qt's readers, each at a small box and at the
// control's own size. An TError (libjpeg's message number, an unsupported
// stream) is the documented answer to bytes that are no picture; anything
// else escaping is a finding. A decoded picture is never empty and always
// fits its box.

#include "fuzz/FuzzCheck.h"
#include "model/MWError.h"
#include "picture/PictureFormat.h"
#include "picture/PictureSize.h"

#include <QImage>

using namespace maplewick;
using maplewick::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    const QByteArray bytes = fuzz::InputBytes(aData, aSize);
    for (const QSize box : {QSize(64, 48), kPictureBoxSize}) {
        try {
            const QImage image = DecodePictureBytes(bytes, box);
            Require(!image.isNull(), "a decoded picture is not empty");
            Require(image.width() <= box.width() && image.height() <= box.height(),
                    "a decoded picture fits its box");
        } catch (const TError &) {
        }
    }
    return 0;
}
