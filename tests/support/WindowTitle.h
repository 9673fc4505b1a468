#pragma once

// The title a window shows: Qt's "[*]" placeholder becomes the "*" of unsaved
// changes while the window is marked modified, and nothing otherwise.

#include <QString>
#include <QWidget>

namespace maplewick::test {

inline QString ShownTitle(const QWidget &aWindow) {
    return QString(aWindow.windowTitle())
        .replace(QStringLiteral("[*]"), aWindow.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace maplewick::test
