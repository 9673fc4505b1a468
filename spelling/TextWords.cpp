#include "spelling/TextWords.h"

namespace maplewick {

namespace {

// The code point at aIndex and how many UTF-16 units it takes.
struct TCodePoint {
    char32_t value;
    qsizetype size;
};

TCodePoint codePointAt(QStringView aText, qsizetype aIndex) {
    const QChar unit = aText[aIndex];
    if (unit.isHighSurrogate() && aIndex + 1 < aText.size() && aText[aIndex + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, aText[aIndex + 1]), 2};
    return {unit.unicode(), 1};
}

bool isWordPart(char32_t aCode) {
    return QChar::isLetter(aCode) || QChar::isMark(aCode);
}

bool isApostrophe(char32_t aCode) {
    return aCode == U'\'' || aCode == U'\u2019';
}

// Whether the piece between blanks is an address, whose parts are no words.
bool isAddress(QStringView aPiece) {
    return aPiece.contains(u"://") || aPiece.contains(u'@') ||
           aPiece.startsWith(u"www.", Qt::CaseInsensitive);
}

// Calls aPiece(start, end) for each run of characters between white space.
template <class F> void forEachPiece(QStringView aText, F &&aPiece) {
    qsizetype index = 0;
    const qsizetype size = aText.size();
    while (index < size) {
        while (index < size && aText[index].isSpace())
            ++index;
        const qsizetype start = index;
        while (index < size && !aText[index].isSpace())
            ++index;
        if (index > start)
            aPiece(start, index);
    }
}

// The spell check's words of one piece between blanks.
void addWordsOfPiece(QStringView aText, qsizetype aStart, qsizetype aEnd, std::vector<TWordSpan> &aWords) {
    qsizetype index = aStart;
    while (index < aEnd) {
        TCodePoint point = codePointAt(aText, index);
        if (!isWordPart(point.value) && !QChar::isDigit(point.value)) {
            index += point.size;
            continue;
        }
        const qsizetype start = index;
        bool digit = false;
        while (index < aEnd) {
            point = codePointAt(aText, index);
            const bool inWord = isWordPart(point.value) ||
                                (isApostrophe(point.value) && index > start && index + point.size < aEnd &&
                                 isWordPart(codePointAt(aText, index + point.size).value));
            if (QChar::isDigit(point.value))
                digit = true;
            else if (!inWord)
                break;
            index += point.size;
        }
        if (!digit)
            aWords.push_back({start, index - start});
    }
}

} // namespace

std::vector<TWordSpan> SpellingWords(QStringView aText) {
    std::vector<TWordSpan> words;
    forEachPiece(aText, [&](qsizetype aStart, qsizetype aEnd) {
        if (!isAddress(aText.sliced(aStart, aEnd - aStart)))
            addWordsOfPiece(aText, aStart, aEnd, words);
    });
    return words;
}

qsizetype CountWords(QStringView aText) {
    qsizetype count = 0;
    forEachPiece(aText, [&](qsizetype aStart, qsizetype aEnd) {
        for (qsizetype index = aStart; index < aEnd;) {
            const TCodePoint point = codePointAt(aText, index);
            if (QChar::isLetterOrNumber(point.value)) {
                ++count;
                return;
            }
            index += point.size;
        }
    });
    return count;
}

} // namespace maplewick
