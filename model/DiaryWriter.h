#pragma once

// Writes diaries: Maplewick always writes version 10, Maplewick Classic
// version 2. Every write is checked; a failure throws TFileError with the
// device's error text. The file variants write through TSafeFileWrite, so a
// failed write leaves the previous file untouched and no half-written file
// behind, and a symlinked file is written through to its target.

#include "model/ByteSink.h"
#include "model/UnitDiary.h"

#include <QIODevice>
#include <QString>

#include <optional>
#include <span>

namespace maplewick {

// A text or picture too large for the diary file's length fields: where it
// is, in the model's names ("fCopyright", "fDB[3].fThoughts",
// "fDB[3].fTasks[0].fNotes", "fDB[3].fPicture"), and its size (UTF-16 code
// units of a text, bytes of a picture).
struct TOversizedField {
    QString place;
    qint64 size = 0;
    bool picture = false;

    // "fDB[3].fThoughts: a text of ... UTF-16 code units is too long for a
    // diary file (at most ...)".
    QString Message(qsizetype aMaxTextUnits = kMaxTextUnits) const;
};

// The first text of the diary longer than aMaxTextUnits, or picture larger
// than its Int32 length can say; none when all of it can be stored. The
// writers check this before they write their first byte and refuse such a
// diary with the message, so no length is ever written that does not match.
std::optional<TOversizedField> FindOversizedField(const TDiary &aDiary,
                                                  qsizetype aMaxTextUnits = kMaxTextUnits);
std::optional<TOversizedField> FindOversizedField(const QString &aCopyright,
                                                  std::span<const TDay *const> aDays,
                                                  qsizetype aMaxTextUnits = kMaxTextUnits);

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary);
// A diary of the given days (not owned) with the notice text aCopyright, in
// the current layout: what WriteDiary writes for a diary of those days.
void WriteDiaryDays(QIODevice &aDevice, const QString &aCopyright, std::span<const TDay *const> aDays);
void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary);

namespace classic {
std::optional<TOversizedField> FindOversizedField(const TDiary &aDiary,
                                                  qsizetype aMaxTextUnits = kMaxTextUnits);
void WriteDiary(QIODevice &aDevice, const TDiary &aDiary);
void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary);
} // namespace classic

} // namespace maplewick
