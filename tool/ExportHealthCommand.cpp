#include "classic/ClassicExports.h"
#include "exchange/HealthValuesCsv.h"
#include "tool/MonthExport.h"

namespace maplewick::tool {

int RunExportHealth(const QStringList &aArgs) {
    return RunMonthExport(
        aArgs, "usage: export-health FILE YYYY-MM OUT [--classic]",
        [](const QString &aOut, const TDaySelection &aDays) { WriteHealthValuesFile(aOut, aDays); },
        [](const QString &aOut, const classic::TDaySelection &aDays) {
            classic::WriteHealthValuesFile(aOut, aDays);
        });
}

} // namespace maplewick::tool
