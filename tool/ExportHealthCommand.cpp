#include "classic/ClassicExports.h"
#include "exchange/HealthValuesCsv.h"
#include "tool/MonthExport.h"

namespace maplewick::tool {

int RunExportHealth(const QStringList &aArgs) {
    return RunMonthExport(
        aArgs, "usage: export-health FILE YYYY-MM OUT [--classic]",
        TSelectionWriter<TDaySelection>{WriteHealthValuesFile, WriteHealthValues},
        TSelectionWriter<classic::TDaySelection>{classic::WriteHealthValuesFile, classic::WriteHealthValues});
}

} // namespace maplewick::tool
