#include "common/BusyGuard.h"

#include <QCursor>
#include <QGuiApplication>

namespace maplewick {

TWaitCursor::TWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

TBusyGuard::TBusyGuard(bool &aBusy, bool aWaitCursor) : fBusy(aBusy), fEntered(!aBusy) {
    if (!fEntered)
        return;
    fBusy = true;
    if (aWaitCursor)
        fCursor.emplace();
}

TBusyGuard::~TBusyGuard() {
    if (fEntered)
        fBusy = false;
}

TBusyRelease::TBusyRelease(bool &aBusy) : fBusy(aBusy) {
    fBusy = false;
}

TBusyRelease::~TBusyRelease() {
    fBusy = true;
}

} // namespace maplewick
