#pragma once

// The short user guides bundled with both programs, shown in a window of
// their own beside the main window.

#include <QUrl>

class QWidget;

namespace maplewick {

// The first page of each program's guide.
QUrl MaplewickGuide();
QUrl ClassicGuide();

// Shows aPage in the guide window of aOwner (object name FormUserGuide),
// made on first use and raised on later ones. The window does not keep the
// program running once the main window has closed.
void ShowUserGuide(QWidget &aOwner, const QUrl &aPage, const QString &aTitle);

} // namespace maplewick
