#include "spelling/Spelling.h"

#include <QTimer>

namespace maplewick {

TSpelling::TSpelling(QStringList aFolders, QObject *aParent)
    : QObject(aParent), fFolders(std::move(aFolders)) {}

TSpelling::~TSpelling() = default;

QString TSpelling::Use(bool aOn, const QString &aLanguageCode) {
    const bool wasActive = Active();
    fChecker.reset();
    fUserWords = {};
    fLanguage = aLanguageCode;
    QString note;
    if (aOn) {
        const TSpellingLanguage *language = FindSpellingLanguage(aLanguageCode);
        const TDictionaryFiles files = FindDictionary(fFolders, aLanguageCode);
        if (!language) {
            note = QStringLiteral("Spell check is off: there is no dictionary for the language %1.")
                       .arg(aLanguageCode);
        } else if (files.IsEmpty()) {
            note =
                QStringLiteral("Spell check is off: the %1 dictionary is not installed (Debian package %2).")
                    .arg(QString::fromLatin1(language->caption), QString::fromLatin1(language->package));
        } else {
            QString problem;
            fChecker = TSpellChecker::Open(files, &problem);
            if (!fChecker) {
                note = QStringLiteral("Spell check is off: the %1 dictionary %2 (Debian package %3).")
                           .arg(QString::fromLatin1(language->caption), problem,
                                QString::fromLatin1(language->package));
            } else {
                fUserWords = TUserWords::Read(TUserWords::FileOf(aLanguageCode), &note);
                for (const QString &word : fUserWords.Words())
                    fChecker->Accept(word);
            }
        }
    }
    // Reading the dictionary took time of its own; the underlining that
    // follows has its full time.
    fTurnOpen = false;
    if (wasActive || Active())
        emit Changed();
    return note;
}

bool TSpelling::TimeLeft() {
    if (!fTurnOpen) {
        fTurnOpen = true;
        fTurn.start();
        // The next turn of the event loop has its own time.
        QTimer::singleShot(0, this, [this] { fTurnOpen = false; });
    }
    return fTurn.elapsed() < kTurnBudget;
}

std::optional<bool> TSpelling::IsMisspelt(const QString &aWord) {
    if (!fChecker)
        return false;
    if (const std::optional<bool> known = fChecker->CachedAnswer(aWord))
        return !*known;
    if (!TimeLeft())
        return std::nullopt;
    return !fChecker->IsKnown(aWord);
}

bool TSpelling::IsMisspeltNow(const QString &aWord) {
    return fChecker && !fChecker->IsKnown(aWord);
}

QStringList TSpelling::Suggestions(const QString &aWord) {
    return fChecker ? fChecker->Suggestions(aWord) : QStringList();
}

bool TSpelling::AddWord(const QString &aWord, QString *aError) {
    if (!fChecker)
        return true;
    fChecker->Accept(aWord);
    const bool written = fUserWords.Add(aWord, aError);
    emit Changed();
    return written;
}

} // namespace maplewick
