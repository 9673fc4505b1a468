#include "picture/PictureSize.h"

namespace maplewick {

QSize FitSize(QSize aPicture, QSize aBox) {
    if (aPicture.width() <= aBox.width() && aPicture.height() <= aBox.height())
        return aPicture;
    return aPicture.scaled(aBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace maplewick
