#include "ToolBarIcon.h"

#include "AppIcon.h"

namespace maplewick {

QIcon ToolBarIcon(const QString &aThemeName) {
    return QIcon::fromTheme(aThemeName, MaplewickIcon());
}

} // namespace maplewick
