#include "exchange/HealthValuesCsv.h"

#include "exchange/ReadingTexts.h"
#include "exchange/TextFileWriter.h"
#include "model/DayFields.h"
#include "utils/mwDateUtils.h"

#include <QStringList>

namespace maplewick {

QString HealthValuesHeader() {
    QString header = QStringLiteral("Date;");
    const auto readings = ReadingFields();
    for (size_t timeOfDay = 0; timeOfDay < kTimesOfDay.size(); ++timeOfDay) {
        header += QString::fromUtf8(kTimesOfDay[timeOfDay]) + u';';
        const auto group = ReadingsOfTimeOfDay(readings, int(timeOfDay));
        for (size_t i = 0; i < group.size(); ++i)
            header += QString::fromUtf8(ReadingNames(i).column) + u';';
    }
    return header;
}

QString HealthValuesRow(const TDay &aDay) {
    QStringList fields{TMWDateUtils::ToYearMonthDayStr(aDay.fDate)};
    const auto readings = ReadingFields();
    for (size_t timeOfDay = 0; timeOfDay < kTimesOfDay.size(); ++timeOfDay) {
        fields.append(QString::fromUtf8(kTimesOfDay[timeOfDay]));
        for (const auto &reading : ReadingsOfTimeOfDay(readings, int(timeOfDay)))
            fields.append(FieldText(aDay, reading));
    }
    return fields.join(u';');
}

void WriteHealthValues(TTextFileWriter &aWriter, const TDaySelection &aDays) {
    aWriter.WriteLine(HealthValuesHeader());
    for (const TDay *day : aDays)
        aWriter.WriteLine(HealthValuesRow(*day));
}

void WriteHealthValues(QIODevice &aDevice, const TDaySelection &aDays) {
    TTextFileWriter writer(aDevice);
    WriteHealthValues(writer, aDays);
}

void WriteHealthValuesFile(const QString &aFileName, const TDaySelection &aDays) {
    WriteTextFile(aFileName, [&](TTextFileWriter &aWriter) { WriteHealthValues(aWriter, aDays); });
}

} // namespace maplewick
