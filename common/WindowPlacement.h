#pragma once

// Where a main window opens and what it remembers: its size, position and
// maximised state from the last time it closed, always inside the screen's
// available area (a window larger than the screen is made smaller, its
// content then scrolls).

#include <QRect>
#include <QSize>
#include <QString>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace maplewick {

// aFrame moved, and where it is too large made smaller, so that it lies
// inside aArea.
QRect FitIntoArea(const QRect &aFrame, const QRect &aArea);

// aContent in a frameless scroll area, for a central widget: it scrolls only
// while the window is smaller than what the content needs.
QScrollArea *ScrollingWhenSmall(QWidget *aContent);

// Before the first show: the geometry stored under aValueName of the settings
// key when there is one, else a window whose client area below the menu bar
// is aClientSize (larger where the content needs more), centred on the
// screen. Either way the whole window fits the screen's available area, now
// and once the window manager has given it its frame.
void PlaceMainWindow(QMainWindow &aWindow, const QString &aValueName, QSize aClientSize);

// Stores aWindow's geometry and maximised state under aValueName.
void StoreMainWindowPlacement(const QMainWindow &aWindow, const QString &aValueName);

} // namespace maplewick
