#pragma once

// The Day menu of both windows: a day back or on, today, and (where the
// window has them) the four filled-day jumps, each with its key, so that
// the keys are listed where users look for them.

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace maplewick {

// The commands behind the items; an empty one gets no item.
struct TDayCommands {
    std::function<void()> previousDay;
    std::function<void()> nextDay;
    std::function<void()> today;
    std::function<void()> previousFilledDay;
    std::function<void()> nextFilledDay;
    std::function<void()> firstFilledDay;
    std::function<void()> lastFilledDay;
};

// Adds the menu "Da&y" (object name MenuDay) before the menu of aBefore.
QMenu *AddDayMenu(QMenuBar &aBar, QAction *aBefore, const TDayCommands &aCommands);

} // namespace maplewick
