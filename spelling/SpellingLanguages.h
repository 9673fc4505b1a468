#pragma once

// The languages a diary can be spell-checked in, with the Debian package
// that brings each dictionary, and where the dictionaries are looked for.

#include <QString>
#include <QStringList>

#include <span>

namespace maplewick {

struct TSpellingLanguage {
    const char *code;    // the dictionary's name: code.aff and code.dic
    const char *caption; // as the menu shows it
    const char *package; // the Debian package that installs the dictionary
};

std::span<const TSpellingLanguage> SpellingLanguages();
// The language of aCode; nullptr when there is none.
const TSpellingLanguage *FindSpellingLanguage(const QString &aCode);
// German for a German default locale, English for every other.
const TSpellingLanguage &DefaultSpellingLanguage();

// The folders the system's Hunspell dictionaries are installed in: the
// "hunspell" folder of each data folder (XDG_DATA_HOME, XDG_DATA_DIRS).
QStringList SystemDictionaryFolders();

// The affix and word files of a dictionary.
struct TDictionaryFiles {
    QString affixes;
    QString words;
    bool IsEmpty() const { return affixes.isEmpty(); }
};
// The first of aFolders holding both files of aCode; empty when none does.
TDictionaryFiles FindDictionary(const QStringList &aFolders, const QString &aCode);

} // namespace maplewick
