#pragma once

// The days document as an A4 PDF: the title, each day from a new page, the
// pictures scaled to the page, "Page n" under every page.

#include "exchange/DayDocument.h"
#include "exchange/ExportProgress.h"

#include <QIODevice>

namespace maplewick {

// Writes the PDF to aDevice (open for writing). The days count as the first
// half of the steps reported to aProgress, the pages as the second. Throws
// TFileError when the device fails, TExportCancelled.
void WriteDaysPdf(QIODevice &aDevice, const TDaysDocument &aDocument, const TExportProgress &aProgress = {});

} // namespace maplewick
