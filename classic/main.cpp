// Maplewick Classic: the main window (which reopens the last diary) and the
// about box, then the message loop until the main window closes.

#include "classic/UnitAbout.h"
#include "classic/UnitMainForm.h"
#include "packaging/AppIcon.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Maplewick Classic"));
    QApplication::setOrganizationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral("1.7.1.18"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalen.MaplewickClassic"));
    QApplication::setWindowIcon(MaplewickIcon());
    // The tool bar's images come from the icon theme; without a desktop
    // session Qt only knows hicolor, which has none of them.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    maplewick::classic::TmainForm mainForm;
    maplewick::classic::TFormAbout formAbout(&mainForm);
    mainForm.show();
    return application.exec();
}
