#pragma once

// Where the guide window goes: beside the main window, never over it where
// the screen has room. Plain geometry, so that it is tested without windows.

#include <QRect>
#include <QSize>

namespace maplewick {

// The guide's frame for a main window whose frame is aMain, inside the
// available area aArea: aWanted on the first side of the main window with
// room for it (right, left, below, above); else made smaller, down to
// aSmallest, on the side where it keeps the most of its size; else, where no
// side has room even for aSmallest, aWanted at the edge of the area on the
// side with the most room, covering as little of the main window as it can.
QRect GuideFrameBeside(const QRect &aMain, const QRect &aArea, QSize aWanted, QSize aSmallest);

} // namespace maplewick
