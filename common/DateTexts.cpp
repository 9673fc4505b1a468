#include "common/DateTexts.h"

#include "common/DatePicker.h"

#include <QLocale>

namespace maplewick {

QString ShortDateText(QDate aDate) {
    const QLocale locale;
    return locale.toString(aDate, FourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
}

QString LongDateText(QDate aDate) {
    const QLocale locale;
    return locale.toString(aDate, FourDigitYearFormat(locale.dateFormat(QLocale::LongFormat)));
}

} // namespace maplewick
