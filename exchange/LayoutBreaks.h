#pragma once

// Places where the text layout may break one long unbroken run (pasted data,
// a link, a key): it looks for a run's end on every line it lays out, so a
// run of n characters costs it n * n / line length. A zero-width space every
// few characters of such a run keeps the layout linear; it is not drawn and
// not extracted as text, so the run still reads and copies as written.

#include <QString>
#include <QStringView>

namespace maplewick {

// Runs (between blanks) of more characters than this get break places.
inline constexpr qsizetype kLongRun = 200;
// How many characters of a long run stand between two break places.
inline constexpr qsizetype kRunPiece = 8;

// aText with a zero-width space after every kRunPiece characters of each run
// longer than kLongRun, only ever between two graphemes (never inside a
// surrogate pair or before a combining mark).
QString WithLayoutBreaks(QStringView aText);

} // namespace maplewick
