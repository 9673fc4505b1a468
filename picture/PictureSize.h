#pragma once

// Where a picture goes in the picture control: never enlarged, scaled down to
// fit when it is larger, proportions kept.

#include <QSize>

namespace maplewick {

// The size of the picture control on the picture page.
inline constexpr QSize kPictureBoxSize{760, 406};

// aPicture's own size when it fits into aBox; otherwise the largest size of
// the same proportions that fits (at least one pixel each way).
QSize FitSize(QSize aPicture, QSize aBox);

} // namespace maplewick
