// The Help menu's user guide and Qt's about box.

#include "app/main/UnitMainForm.h"

#include "common/BusyGuard.h"
#include "help/UserGuide.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>

namespace maplewick {
namespace {

// The guide's page about the part of the window the focus is in: the search
// bar, or the page shown; the day's pages for the date row.
QString guidePageFor(const QWidget &aWindow) {
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !aWindow.isAncestorOf(focus))
        return QStringLiteral("day");
    if (const auto *search = aWindow.findChild<QWidget *>(QStringLiteral("PanelSearch"));
        search && search->isAncestorOf(focus))
        return QStringLiteral("find");
    const auto *pages = aWindow.findChild<QTabWidget *>(QStringLiteral("PageControlAll"));
    if (!pages || !pages->isAncestorOf(focus) || !pages->currentWidget())
        return QStringLiteral("day");
    const QString sheet = pages->currentWidget()->objectName();
    if (sheet == QLatin1String("TabSheetTasks") || sheet == QLatin1String("TabSheetConversations") ||
        sheet == QLatin1String("TabSheetShopping"))
        return QStringLiteral("lists");
    // The health and weather pages hold their charts on an inner second page.
    for (const char *inner : {"PageControlHealth", "PageControlWeather"})
        if (const auto *charts = pages->currentWidget()->findChild<QTabWidget *>(QString::fromLatin1(inner));
            charts && charts->currentIndex() == 1)
            return QStringLiteral("charts");
    return QStringLiteral("day");
}

} // namespace

void TmainForm::MenuItemUserGuideClick(QObject *) {
    // A window beside the main window, not a modal one: the guide can stay
    // open while the user works.
    ShowUserGuide(*this, TGuideBook::Maplewick, guidePageFor(*this));
}

void TmainForm::MenuItemAboutQtClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    QMessageBox::aboutQt(this, kApplicationTitle);
}

} // namespace maplewick
