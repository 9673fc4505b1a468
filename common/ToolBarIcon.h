#pragma once

// The images of both windows' tool bar buttons.

#include <QIcon>
#include <QString>

namespace maplewick {

// The desktop icon theme's icon named aThemeName (a freedesktop name such as
// "document-open"), or the application icon where the theme has none.
QIcon ToolBarIcon(const QString &aThemeName);

} // namespace maplewick
