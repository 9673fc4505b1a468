#pragma once

// Writes diaries: Maplewick always writes version 10, Maplewick Classic
// version 2. Every write is checked; a failure throws TFileError with the
// device's error text. The file variants write through TSafeFileWrite, so a
// failed write leaves the previous file untouched and no half-written file
// behind, and a symlinked file is written through to its target.

#include "model/UnitDiary.h"

#include <QIODevice>
#include <QString>

#include <span>

namespace maplewick {

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary);
// A diary of the given days (not owned) with the notice text aCopyright, in
// the current layout: what WriteDiary writes for a diary of those days.
void WriteDiaryDays(QIODevice &aDevice, const QString &aCopyright, std::span<const TDay *const> aDays);
void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary);

namespace classic {
void WriteDiary(QIODevice &aDevice, const TDiary &aDiary);
void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary);
} // namespace classic

} // namespace maplewick
