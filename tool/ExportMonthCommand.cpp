#include "classic/ClassicExports.h"
#include "exchange/MonthReport.h"
#include "tool/MonthExport.h"

namespace maplewick::tool {

int RunExportMonth(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    return RunMonthExport(
        aArgs, aOptions, TSelectionWriter<TDaySelection>{WriteMonthReportFile, WriteMonthReport},
        TSelectionWriter<classic::TDaySelection>{classic::WriteMonthReportFile, classic::WriteMonthReport});
}

} // namespace maplewick::tool
