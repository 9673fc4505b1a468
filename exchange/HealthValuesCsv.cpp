#include "exchange/HealthValuesCsv.h"

#include "exchange/MaplewickDayTexts.h"

namespace maplewick {

QString HealthValuesHeader() {
    return TMaplewickTextExports::HealthValuesHeader();
}

QString HealthValuesRow(const TDay &aDay) {
    return TMaplewickTextExports::HealthValuesRow(aDay);
}

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    TMaplewickTextExports::WriteHealthValues(aWriter, aDays);
}

void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays) {
    TMaplewickTextExports::ToDevice<WriteHealthValues>(aDevice, aDays);
}

void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays) {
    TMaplewickTextExports::ToFile<WriteHealthValues>(aFileName, aDays);
}

} // namespace maplewick
