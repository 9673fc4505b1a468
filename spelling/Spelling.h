#pragma once

// The spell check as a window runs it: on or off, in one language, with the
// user's own words, and a time budget per turn of the event loop, so that
// checking a long text never keeps typing waiting (the underlining checks
// what the budget allows and comes back for the rest).

#include "spelling/SpellChecker.h"
#include "spelling/UserWords.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace maplewick {

class TSpelling : public QObject {
    Q_OBJECT

public:
    // aFolders: where the dictionaries are looked for (SystemDictionaryFolders
    // in the program, a test's folder in tests).
    explicit TSpelling(QStringList aFolders, QObject *aParent = nullptr);
    ~TSpelling() override;

    // Checks in aLanguageCode from now on, or nothing when aOn is false. The
    // text returned is the line to show when something is missing: the
    // dictionary (then checking is off, and the line names the package that
    // brings it) or the user's words (damaged, set aside, unreadable).
    QString Use(bool aOn, const QString &aLanguageCode);
    // Checking is on and its dictionary was read.
    bool Active() const { return fChecker != nullptr; }
    const QString &Language() const { return fLanguage; }

    // Whether aWord is misspelt; nullopt when the answer is not known yet and
    // this turn's time for checking is spent (ask again in the next turn).
    // False while checking is off.
    std::optional<bool> IsMisspelt(const QString &aWord);
    // The same, checked now whatever the time.
    bool IsMisspeltNow(const QString &aWord);
    QStringList Suggestions(const QString &aWord);
    // Takes aWord into the user's words; false, with aError, when the list
    // could not be written (the word counts as known all the same).
    bool AddWord(const QString &aWord, QString *aError);

    // The time one turn of the event loop may spend checking, in milliseconds.
    static constexpr qint64 kTurnBudget = 5;

signals:
    // Checking was turned on or off, its language changed, or a word was
    // added: every text is to be underlined again.
    void Changed();

private:
    bool TimeLeft();

    QStringList fFolders;
    QString fLanguage;
    std::unique_ptr<TSpellChecker> fChecker;
    TUserWords fUserWords;
    QElapsedTimer fTurn;
    bool fTurnOpen = false;
};

} // namespace maplewick
