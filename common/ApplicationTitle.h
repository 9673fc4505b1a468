#pragma once

#include <QString>

namespace maplewick {

// The title of the Maplewick window and of its message and error boxes.
inline const QString kApplicationTitle = QStringLiteral("Maplewick");

} // namespace maplewick
