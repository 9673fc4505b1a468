#include "exchange/ExportCommands.h"

#include "exchange/DaySelection.h"
#include "exchange/ExchangeTexts.h"
#include "exchange/ExportFileNames.h"
#include "exchange/HealthValuesCsv.h"
#include "exchange/MonthReport.h"
#include "model/DateTimeConv.h"

#include <QDate>

namespace maplewick {
namespace {

TDaySelection daysOfMonth(const TDiary &aDiary, TDateTime aMonth) {
    const QDate month = ToQDate(aMonth);
    TDaySelection days;
    SearchActualMonth(aDiary, days, month.year(), month.month());
    return days;
}

} // namespace

QString ExportMonthReport(const TDiary &aDiary, TDateTime aMonth, const QString &aChosenFileName) {
    QString fileName = AppendMissingExtension(aChosenFileName, kTextExtension);
    WriteMonthReportFile(fileName, daysOfMonth(aDiary, aMonth));
    return fileName;
}

QString ExportHealthValues(const TDiary &aDiary, TDateTime aMonth, const QString &aChosenFileName) {
    QString fileName = AppendMissingExtension(aChosenFileName, kCsvExtension);
    WriteHealthValuesFile(fileName, daysOfMonth(aDiary, aMonth));
    return fileName;
}

} // namespace maplewick
