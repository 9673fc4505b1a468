#pragma once

// The file names the export dialogs propose and the extension rule of the
// names the user chooses.

#include "model/UnitDiary.h"

#include <QString>
#include <QStringView>

namespace maplewick {

// "2025-03-Diary.txt" for a date in March 2025.
QString DefaultMonthReportFileName(TDateTime aDate);
// "2025-03-HealthValues.csv" for a date in March 2025.
QString DefaultHealthValuesFileName(TDateTime aDate);

// aFileName with aExtension (".txt", ".csv") appended unless its file-name
// part already contains it anywhere, case-sensitively: report.TXT becomes
// report.TXT.txt, notes.txt.old stays as it is.
QString AppendMissingExtension(const QString &aFileName, QStringView aExtension);

} // namespace maplewick
