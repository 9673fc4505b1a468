#pragma once

// The words of an import's report, the same in the preview dialog and in
// maplewick-tool: the figures, then one line per conflict, listed or left-out
// picture and problem.

#include "exchange/DiaryImport.h"

#include <QString>
#include <QStringList>

namespace maplewick {

// "Weight (Morning)": a reading field as the report names it.
QString ReadingFieldName(const TDayField<TDay> &aField);

// The figures, one per line: "Days new: 3", "Days added to: 1", "Entries: 5",
// "Entries already in the diary: 2", "Pictures: 1", "Pictures listed: 0",
// "Pictures left out: 0", "Readings: 12", "Conflicts: 1", "Problems: 0".
QStringList ImportFigures(const TImportReport &aReport);

// Each conflict, picture not taken and problem, in that order:
// "Conflict: 2026-12-21 Weight (Morning): the diary holds 70, the import 71 (scale.csv, line 4)",
// "Picture listed: 2026-12-21 photos/b.jpeg", "Picture left out: 2026-12-21 photos/c.png: not a JPEG
// picture", "Problem: scale.csv, line 9: ...".
QStringList ImportDetails(const TImportReport &aReport);

} // namespace maplewick
