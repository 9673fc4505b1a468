#include "search/TextFolding.h"

#include <QChar>
#include <QList>
#include <QString>

#include <array>

namespace maplewick {

namespace {

bool isMark(char32_t aCodePoint) {
    switch (QChar::category(aCodePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

QString withoutMarks(const QString &aText) {
    QString kept;
    kept.reserve(aText.size());
    for (const char32_t codePoint : aText.toUcs4())
        if (!isMark(codePoint))
            kept.append(QString::fromUcs4(&codePoint, 1));
    return kept;
}

// Letters that neither decompose nor fold to plain Latin letters, written
// the way a keyboard without them spells them.
QString spelledOut(char32_t aCodePoint) {
    switch (aCodePoint) {
    case U'ß':
        return QStringLiteral("ss");
    case U'æ':
        return QStringLiteral("ae");
    case U'œ':
        return QStringLiteral("oe");
    case U'ø':
        return QStringLiteral("o");
    case U'ł':
        return QStringLiteral("l");
    case U'đ':
        return QStringLiteral("d");
    default:
        return QString::fromUcs4(&aCodePoint, 1);
    }
}

void appendUtf8(char32_t aCodePoint, std::string &aOut) {
    if (aCodePoint < 0x80) {
        aOut += char(aCodePoint);
    } else if (aCodePoint < 0x800) {
        aOut += char(0xC0 | (aCodePoint >> 6));
        aOut += char(0x80 | (aCodePoint & 0x3F));
    } else if (aCodePoint < 0x10000) {
        aOut += char(0xE0 | (aCodePoint >> 12));
        aOut += char(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += char(0x80 | (aCodePoint & 0x3F));
    } else {
        aOut += char(0xF0 | (aCodePoint >> 18));
        aOut += char(0x80 | ((aCodePoint >> 12) & 0x3F));
        aOut += char(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += char(0x80 | (aCodePoint & 0x3F));
    }
}

// ASCII folded: capitals to small letters, white space to a blank.
constexpr std::array<char, 128> kAsciiFolded = [] {
    std::array<char, 128> folded{};
    for (int c = 0; c < 128; ++c)
        folded[c] = c >= 'A' && c <= 'Z'                     ? char(c + 32)
                    : (c == ' ' || (c >= '\t' && c <= '\r')) ? ' '
                                                             : char(c);
    return folded;
}();

} // namespace

const std::string &TTextFolder::FoldedCodePoint(char32_t aCodePoint) {
    const auto found = fFoldedCodePoints.find(aCodePoint);
    if (found != fFoldedCodePoints.end())
        return found->second;
    std::string folded;
    if (QChar::isSpace(aCodePoint)) {
        folded = " ";
    } else {
        // Case folding can bring marks of its own (the dotted capital I).
        const QString base =
            withoutMarks(QString::fromUcs4(&aCodePoint, 1).normalized(QString::NormalizationForm_KD));
        QString result;
        for (const char32_t codePoint : withoutMarks(base.toCaseFolded()).toUcs4())
            result += spelledOut(codePoint);
        for (const char32_t codePoint : result.toUcs4())
            appendUtf8(QChar::isSpace(codePoint) ? U' ' : codePoint, folded);
    }
    return fFoldedCodePoints.emplace(aCodePoint, std::move(folded)).first->second;
}

template <class Emit> void TTextFolder::FoldInto(QStringView aText, std::string &aOut, Emit &&aEmitted) {
    const char16_t *const chars = aText.utf16();
    const qsizetype size = aText.size();
    // Written in place: room for one byte a character, grown when one folds
    // longer.
    size_t out = aOut.size();
    aOut.resize(out + size_t(size));
    char *buffer = aOut.data();
    bool inSpace = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (c < 0x80) {
            const char folded = kAsciiFolded[c];
            if (folded == ' ') {
                if (inSpace)
                    continue;
                inSpace = true;
            } else {
                inSpace = false;
            }
            buffer[out++] = folded;
            aEmitted(out, i);
            continue;
        }
        char32_t codePoint = c;
        const qsizetype start = i;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
            codePoint = QChar::surrogateToUcs4(c, chars[++i]);
        else if (QChar::isSurrogate(c))
            codePoint = QChar::ReplacementCharacter; // a lone half of a pair
        const std::string &folded = FoldedCodePoint(codePoint);
        if (folded == " ") {
            if (inSpace)
                continue;
            inSpace = true;
        } else if (folded.empty()) {
            continue; // a mark on its own folds to nothing
        } else {
            inSpace = false;
        }
        const size_t needed = out + folded.size() + size_t(size - i - 1);
        if (aOut.size() < needed) {
            aOut.resize(needed);
            buffer = aOut.data();
        }
        folded.copy(buffer + out, folded.size());
        out += folded.size();
        aEmitted(out, start);
    }
    aOut.resize(out);
}

void TTextFolder::Fold(QStringView aText, std::string &aOut) {
    FoldInto(aText, aOut, [](size_t, qsizetype) {});
}

void TTextFolder::FoldMapped(QStringView aText, std::string &aOut, std::vector<qsizetype> &aSource) {
    aSource.resize(aOut.size(), 0);
    // Every byte up to aEnd not mapped yet came from aIndex.
    FoldInto(aText, aOut, [&](size_t aEnd, qsizetype aIndex) { aSource.resize(aEnd, aIndex); });
}

} // namespace maplewick
