#include "exchange/ReadingsTable.h"

#include "exchange/ChartChoices.h"
#include "model/DateTimeConv.h"
#include "utils/mwNumberTexts.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace maplewick {

std::vector<TReadingsRow> ReadingsRows(const TDaySelection &aDays,
                                       std::span<const TDayField<TDay> *const> aColumns) {
    std::vector<bool> zeroLeftOut;
    for (const TDayField<TDay> *field : aColumns)
        zeroLeftOut.push_back(ZeroMeansNotRead(*field));
    std::vector<TReadingsRow> rows;
    for (const TDay *day : aDays) {
        TReadingsRow row{ToQDate(day->fDate), {}};
        bool any = false;
        for (size_t i = 0; i < aColumns.size(); ++i) {
            double value = FieldNumber(*day, *aColumns[i]);
            if (!std::isfinite(value) || (value == 0 && zeroLeftOut[i]))
                value = std::numeric_limits<double>::quiet_NaN();
            else
                any = true;
            row.values.push_back(value);
        }
        if (any)
            rows.push_back(std::move(row));
    }
    return rows;
}

QString ReadingsDateText(QDate aDate) {
    return QLocale().toString(aDate, QLocale::ShortFormat);
}

QString ReadingText(double aValue) {
    return std::isnan(aValue) ? QString() : FloatToStr(aValue);
}

QString TabSeparated(const QList<QStringList> &aLines) {
    QString text;
    for (const QStringList &line : aLines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0)
                text += u'\t';
            QString cell = line[i];
            for (QChar &c : cell) {
                if (c == u'\t' || c == u'\n' || c == u'\r')
                    c = u' ';
            }
            text += cell;
        }
        text += u'\n';
    }
    return text;
}

} // namespace maplewick
