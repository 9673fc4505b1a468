// The Help menu's user guide and Qt's about box.

#include "classic/UnitMainForm.h"

#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "help/UserGuide.h"

#include <QMessageBox>

namespace maplewick::classic {

void TmainForm::MenuItemUserGuideClick() {
    // A window beside the main window, not a modal one: the guide can stay
    // open while the user works.
    ShowUserGuide(*this, TGuideBook::Classic, u"day");
}

void TmainForm::MenuItemAboutQtClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    QMessageBox::aboutQt(this, kApplicationTitle);
}

} // namespace maplewick::classic
