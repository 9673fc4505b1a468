#include "common/ErrorHandler.h"

#include <QMessageBox>

namespace maplewick {

QString ErrorBoxText(const QString &aMessage) {
    if (!aMessage.isEmpty() && aMessage.back() > QLatin1Char('.'))
        return aMessage + QLatin1Char('.');
    return aMessage;
}

void ShowErrorBox(QWidget *aParent, const QString &aTitle, const QString &aMessage) {
    QMessageBox box(QMessageBox::Critical, aTitle, ErrorBoxText(aMessage), QMessageBox::Ok, aParent);
    box.exec();
}

} // namespace maplewick
