#pragma once

#include <QString>

namespace maplewick {

// The title of both windows and of their message and error boxes.
inline const QString kApplicationTitle = QStringLiteral("Maplewick");

} // namespace maplewick
