#pragma once

// The application's general error handler: every event handler runs through
// RunGuarded, so any failure ends in one modal error box.

#include "model/MWError.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace maplewick {

// The message with a full stop appended, unless it already ends in a
// character whose code is at most that of '.' (so "Done!" and "x." stay).
QString ErrorBoxText(const QString &aMessage);

// A modal message box with the error icon and an OK button.
void ShowErrorBox(QWidget *aParent, const QString &aTitle, const QString &aMessage);

template <class F> void RunGuarded(QWidget *aParent, const QString &aTitle, F &&aHandler) {
    try {
        std::forward<F>(aHandler)();
    } catch (const TError &error) {
        ShowErrorBox(aParent, aTitle, error.Message());
    } catch (const std::exception &error) {
        ShowErrorBox(aParent, aTitle, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace maplewick
