#pragma once

// A RedNotebook journal: its data folder holds one YAML file per month,
// "YYYY-MM.txt", a map of day numbers to the day's content: its "text" and,
// in journals of older versions, categories (a name mapped to its entries,
// "Tags" among them). Hashtags stand in the text itself.

#include "exchange/ImportedEntries.h"

#include <QByteArray>
#include <QString>

namespace maplewick {

inline const QString kRedNotebookName = QStringLiteral("RedNotebook");

// The journal in aPath: its data folder, the journal folder holding "data",
// or one month file. Throws TImportError when it holds no month file, when a
// file can not be read or is larger than an import reads, and when a month's
// YAML is damaged (naming the file, line and column): then nothing is taken.
TImportedEntries ReadRedNotebookJournal(const QString &aPath);

// The days of one month file's bytes, appended to aEntries. aShownName names
// the file in places and messages. Throws TImportError as above.
void ReadRedNotebookMonth(const QByteArray &aYaml, const QString &aShownName, int aYear, int aMonth,
                          TImportedEntries &aEntries);

} // namespace maplewick
