// The Maplewick program: the main window (which opens the diary named on the
// command line, else reopens the last one) and the about box, then the
// message loop until the main window closes. A diary that another window
// holds is shown there instead, and the program ends at once.

#include "app/main/UnitAbout.h"
#include "app/main/UnitMainForm.h"
#include "common/CommandLine.h"
#include "packaging/AppIcon.h"
#include "utils/ProgramVersion.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Maplewick"));
    QApplication::setOrganizationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(maplewick::kMaplewickProgramVersion);
    // --help and --version end here, before any window.
    const QString fileToOpen =
        maplewick::DiaryFileFromCommandLine(argc, argv, QStringLiteral("Maplewick, a personal diary."));
    // The desktop entry's name, so a dock matches the window to its entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalen.Maplewick"));
    QApplication::setWindowIcon(MaplewickIcon());
    // The tool bar's images come from the icon theme; without a desktop
    // session Qt only knows hicolor, which has none of them.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    maplewick::TmainForm mainForm({}, nullptr, fileToOpen);
    // The diary is open in another window, which has come to the front.
    if (mainForm.HandedOver())
        return 0;
    maplewick::TFormAbout formAbout(&mainForm);
    mainForm.show();
    return application.exec();
}
