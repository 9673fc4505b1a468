#pragma once

// Where a main window opens and what it remembers: its size, position and
// maximised state from the last time it closed, always inside the screen's
// available area with its frame (title bar and borders), and a window larger
// than the screen made smaller (its content then scrolls).

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace maplewick {

// The frame the window manager puts around a main window, QMargins() while it
// is not known; aShown tells whether the window is shown yet. An empty one
// asks the platform.
using TWindowFrame = std::function<QMargins(bool aShown)>;

// aFrame moved, and where it is too large made smaller, so that it lies
// inside aArea.
QRect FitIntoArea(const QRect &aFrame, const QRect &aArea);

// The client area aClient moved, and where too large made smaller, so that
// the window with aFrame around it lies inside aArea.
QRect FitClientIntoArea(const QRect &aClient, const QMargins &aFrame, const QRect &aArea);

// aContent in a frameless scroll area, for a central widget: it scrolls only
// while the window is smaller than what the content needs.
QScrollArea *ScrollingWhenSmall(QWidget *aContent);

// Before the first show: the geometry stored under aValueName of the settings
// key when there is one, else a window whose client area below the menu bar
// is aClientSize (larger where the content needs more), centred on the
// screen. Either way the whole window, frame included, fits the screen's
// available area: before the window manager has framed the window with a
// frame as large as a title bar and borders are likely to be, and again with
// the real one once it is known.
void PlaceMainWindow(QMainWindow &aWindow, const QString &aValueName, QSize aClientSize,
                     TWindowFrame aFrame = {});

// Stores aWindow's geometry and maximised state under aValueName.
void StoreMainWindowPlacement(const QMainWindow &aWindow, const QString &aValueName);

} // namespace maplewick
