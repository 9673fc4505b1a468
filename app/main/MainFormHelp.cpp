// The Help menu's user guide and Qt's about box.

#include "app/main/UnitMainForm.h"

#include "common/BusyGuard.h"
#include "help/UserGuide.h"

#include <QMessageBox>

namespace maplewick {

void TmainForm::MenuItemUserGuideClick(QObject *) {
    // A window beside the main window, not a modal one: the guide can stay
    // open while the user works.
    ShowUserGuide(*this, MaplewickGuide(), QStringLiteral("Maplewick User Guide"));
}

void TmainForm::MenuItemAboutQtClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    QMessageBox::aboutQt(this, kApplicationTitle);
}

} // namespace maplewick
