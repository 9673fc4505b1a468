#pragma once

// A Lifeograph diary file as Lifeograph 2 writes it (file version 2000): a
// header ("LIFEOGRAPHDB", the version, "E n" for a diary without
// encryption), then one block per element. An entry's block starts with its
// declaration line (flags and its date packed into a number) and holds one
// line per paragraph; the first paragraph is the entry's name. An entry
// names another one as a tag by writing the other's name between colons.

#include "exchange/ImportedEntries.h"

#include <QByteArray>
#include <QString>

namespace maplewick {

inline const QString kLifeographName = QStringLiteral("Lifeograph");

// The dated entries of the diary file aPath. Throws TImportError when the
// file is encrypted (it says so), is no Lifeograph diary, is of a file
// version this import does not read, or can not be read.
TImportedEntries ReadLifeographDiary(const QString &aPath);

// The same over the file's bytes; aShownName names it.
TImportedEntries ReadLifeographDiary(const QByteArray &aBytes, const QString &aShownName);

} // namespace maplewick
