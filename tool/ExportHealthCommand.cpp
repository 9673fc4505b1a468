#include "classic/ClassicExports.h"
#include "exchange/HealthValuesCsv.h"
#include "tool/MonthExport.h"

namespace maplewick::tool {

int RunExportHealth(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    return RunMonthExport(
        aArgs, aOptions, TSelectionWriter<TDaySelection>{WriteHealthValuesFile, WriteHealthValues},
        TSelectionWriter<classic::TDaySelection>{classic::WriteHealthValuesFile, classic::WriteHealthValues});
}

} // namespace maplewick::tool
