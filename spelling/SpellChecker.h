#pragma once

// One Hunspell dictionary, its answers kept: a text shown again, or typed
// on, asks about the same words, and a cached answer costs a look-up.

#include "spelling/SpellingLanguages.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

namespace maplewick {

class TSpellChecker {
public:
    // Reads the dictionary of aFiles; nullptr, with aProblem saying why, when
    // a file can not be read or its encoding is not one this checker knows
    // (UTF-8 or ISO 8859-1).
    static std::unique_ptr<TSpellChecker> Open(const TDictionaryFiles &aFiles, QString *aProblem);
    ~TSpellChecker();
    TSpellChecker(const TSpellChecker &) = delete;
    TSpellChecker &operator=(const TSpellChecker &) = delete;

    // Whether the dictionary knows aWord.
    bool IsKnown(const QString &aWord);
    // The answer already given for aWord, if any.
    std::optional<bool> CachedAnswer(const QString &aWord) const;
    // The dictionary's suggestions for aWord, best first.
    QStringList Suggestions(const QString &aWord);
    // Takes aWord as known from now on (the user's own words).
    void Accept(const QString &aWord);

private:
    TSpellChecker(std::unique_ptr<Hunspell> aHunspell, bool aUtf8);
    std::string Encoded(const QString &aWord) const;
    QString Decoded(const std::string &aWord) const;

    std::unique_ptr<Hunspell> fHunspell;
    bool fUtf8;
    QHash<QString, bool> fAnswers;
};

} // namespace maplewick
