#include "classic/ClassicExports.h"
#include "exchange/MonthReport.h"
#include "tool/MonthExport.h"

namespace maplewick::tool {

int RunExportMonth(const QStringList &aArgs) {
    return RunMonthExport(
        aArgs, "usage: export-month FILE YYYY-MM OUT [--classic]",
        [](const QString &aOut, const TDaySelection &aDays) { WriteMonthReportFile(aOut, aDays); },
        [](const QString &aOut, const classic::TDaySelection &aDays) {
            classic::WriteMonthReportFile(aOut, aDays);
        });
}

} // namespace maplewick::tool
