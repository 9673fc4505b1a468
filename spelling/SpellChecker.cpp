#include "spelling/SpellChecker.h"

#include <QFile>

#include <hunspell.hxx>

#include <algorithm>

namespace maplewick {

namespace {

// So many answers are kept; then the cache starts again (a diary's words
// are far fewer).
constexpr qsizetype kMaxAnswers = 200000;

// The encoding named by the affix file's SET line, as Hunspell reports it.
std::optional<bool> isUtf8(const std::string &aEncoding) {
    if (aEncoding == "UTF-8" || aEncoding == "utf-8")
        return true;
    if (aEncoding == "ISO8859-1" || aEncoding == "ISO-8859-1")
        return false;
    return std::nullopt;
}

QString unreadable(const QString &aFile, const QString &aWhy) {
    return QStringLiteral("%1 can not be read (%2)").arg(aFile, aWhy);
}

} // namespace

TSpellChecker::TSpellChecker(std::unique_ptr<Hunspell> aHunspell, bool aUtf8)
    : fHunspell(std::move(aHunspell)), fUtf8(aUtf8) {}

TSpellChecker::~TSpellChecker() = default;

std::unique_ptr<TSpellChecker> TSpellChecker::Open(const TDictionaryFiles &aFiles, QString *aProblem) {
    const auto fail = [&](const QString &aWhy) {
        if (aProblem)
            *aProblem = aWhy;
        return nullptr;
    };
    // Hunspell reads what it can and says nothing of a file it can not open.
    for (const QString &name : {aFiles.affixes, aFiles.words}) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return fail(unreadable(name, file.errorString()));
    }
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aFiles.affixes).constData(),
                                               QFile::encodeName(aFiles.words).constData());
    const std::string encoding = hunspell->get_dict_encoding();
    const std::optional<bool> utf8 = isUtf8(encoding);
    if (!utf8)
        return fail(
            unreadable(aFiles.affixes,
                       QStringLiteral("its encoding %1 is not known").arg(QString::fromStdString(encoding))));
    return std::unique_ptr<TSpellChecker>(new TSpellChecker(std::move(hunspell), *utf8));
}

std::string TSpellChecker::Encoded(const QString &aWord) const {
    return fUtf8 ? aWord.toStdString() : aWord.toLatin1().toStdString();
}

QString TSpellChecker::Decoded(const std::string &aWord) const {
    return fUtf8 ? QString::fromStdString(aWord) : QString::fromLatin1(aWord.data(), qsizetype(aWord.size()));
}

bool TSpellChecker::IsKnown(const QString &aWord) {
    if (const auto known = fAnswers.constFind(aWord); known != fAnswers.constEnd())
        return *known;
    // A letter the dictionary's encoding lacks makes a word it can not know.
    const bool representable =
        fUtf8 || std::all_of(aWord.begin(), aWord.end(), [](QChar aChar) { return aChar.unicode() < 0x100; });
    const bool known = representable && fHunspell->spell(Encoded(aWord));
    if (fAnswers.size() >= kMaxAnswers)
        fAnswers.clear();
    fAnswers.insert(aWord, known);
    return known;
}

std::optional<bool> TSpellChecker::CachedAnswer(const QString &aWord) const {
    if (const auto known = fAnswers.constFind(aWord); known != fAnswers.constEnd())
        return *known;
    return std::nullopt;
}

QStringList TSpellChecker::Suggestions(const QString &aWord) {
    QStringList suggestions;
    for (const std::string &suggestion : fHunspell->suggest(Encoded(aWord)))
        suggestions << Decoded(suggestion);
    return suggestions;
}

void TSpellChecker::Accept(const QString &aWord) {
    fHunspell->add(Encoded(aWord));
    fAnswers.insert(aWord, true);
}

} // namespace maplewick
