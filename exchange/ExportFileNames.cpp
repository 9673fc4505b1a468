#include "exchange/ExportFileNames.h"

#include "utils/mwDateUtils.h"

#include <QFileInfo>

namespace maplewick {

QString DefaultMonthReportFileName(TDateTime aDate) {
    return TMWDateUtils::ToYearMonthStr(aDate) + QStringLiteral("-Diary.txt");
}

QString DefaultHealthValuesFileName(TDateTime aDate) {
    return TMWDateUtils::ToYearMonthStr(aDate) + QStringLiteral("-HealthValues.csv");
}

QString AppendMissingExtension(const QString &aFileName, QStringView aExtension) {
    // Only the name counts: a folder such as "notes.txt.d" must not stop the
    // extension from being added.
    if (QFileInfo(aFileName).fileName().contains(aExtension, Qt::CaseSensitive))
        return aFileName;
    return aFileName + aExtension.toString();
}

} // namespace maplewick
