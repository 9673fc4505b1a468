#pragma once

// What the user chose for the spell check, in the settings: whether it is on
// ("SpellCheck"), and each diary's language ("SpellingLanguages", a list of
// "code path" entries, the latest first).

#include <QString>

namespace maplewick {

bool SpellCheckOn();
void StoreSpellCheckOn(bool aOn);

// The language chosen for the diary aFile; DefaultSpellingLanguage's for a
// diary without a choice (and for a new diary, aFile empty).
QString DiarySpellingLanguage(const QString &aFile);
// Remembers aCode for aFile (nothing for a new diary: aFile empty).
void StoreDiarySpellingLanguage(const QString &aFile, const QString &aCode);

} // namespace maplewick
