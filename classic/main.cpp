#include "UnitAbout.h"
#include "UnitMainForm.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    maplewick::classic::TmainForm mainForm;
    maplewick::classic::TFormAbout formAbout(&mainForm);
    mainForm.show();
    return application.exec();
}
