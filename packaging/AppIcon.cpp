#include "packaging/AppIcon.h"

#include <QImageReader>
#include <QSize>
#include <QString>

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

// Out of any namespace: the resource initialiser it declares must have external linkage.
static bool registerIconResources() {
    // The resources sit in a static library, so nothing else would pull in their initialiser.
    Q_INIT_RESOURCE(maplewick_icons);
    return true;
}

QIcon MaplewickIcon() {
    static const bool registered = registerIconResources();
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/maplewick/icons/%1x%1/maplewick.png").arg(size), QSize(size, size));
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/maplewick/icons/scalable/maplewick.svg"));
    return icon;
}
