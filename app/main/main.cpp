// The Maplewick program: the main window (which reopens the last diary) and
// the about box, then the message loop until the main window closes.

#include "UnitAbout.h"
#include "UnitMainForm.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Maplewick"));
    QApplication::setOrganizationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral("1.30.1.67"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    maplewick::TmainForm mainForm;
    maplewick::TFormAbout formAbout(&mainForm);
    mainForm.show();
    return application.exec();
}
