#include "common/ToolBarIcon.h"

#include "packaging/AppIcon.h"

namespace maplewick {

QIcon ToolBarIcon(const QString &aThemeName) {
    return QIcon::fromTheme(aThemeName, MaplewickIcon());
}

} // namespace maplewick
