#pragma once

// Runs a function on one kind of event of a widget: the focus-leave and
// key-release events the window's handlers are bound to.

#include <QObject>

#include <functional>

class QWidget;

namespace maplewick {

// aOnLeave runs when the focus moves from aWidget to another control of the
// window; a focus loss to another window or to a menu is not leaving.
void OnFocusLeave(QWidget *aWidget, std::function<void()> aOnLeave);
// aOnRelease runs after every key release in aWidget.
void OnKeyRelease(QWidget *aWidget, std::function<void()> aOnRelease);

} // namespace maplewick
