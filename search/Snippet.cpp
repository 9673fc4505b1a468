#include "search/Snippet.h"

#include "search/TermFinder.h"

#include <QChar>

#include <algorithm>

namespace maplewick {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// The index after the character that folded byte aLast came from.
qsizetype endOfSource(const std::vector<qsizetype> &aSource, size_t aLast, qsizetype aTextSize) {
    for (size_t next = aLast + 1; next < aSource.size(); ++next)
        if (aSource[next] > aSource[aLast])
            return aSource[next];
    return aTextSize;
}

// Keeps a surrogate pair whole when a cut falls between its halves.
qsizetype cutBefore(QStringView aText, qsizetype aAt) {
    return aAt > 0 && aAt < aText.size() && aText[aAt].isLowSurrogate() && aText[aAt - 1].isHighSurrogate()
               ? aAt - 1
               : aAt;
}

struct TPiece {
    qsizetype from = 0;
    qsizetype to = 0;
};

// About aLength characters of aText holding aMatch whole: the room left goes
// to both sides (less before than after), and a side the text ends on gives
// its share to the other. Each end is then moved in to a blank where the
// context holds one, so that no word is cut; only a word longer than the
// context is cut inside.
TPiece pieceAround(QStringView aText, TTextRange aMatch, qsizetype aLength) {
    const qsizetype size = aText.size();
    if (size <= aLength)
        return {0, size};
    const qsizetype room = std::max<qsizetype>(0, aLength - aMatch.length);
    qsizetype before = std::min(aLength * 3 / 10, room / 2);
    qsizetype after = room - before;
    if (aMatch.start < before) {
        after += before - aMatch.start;
        before = aMatch.start;
    }
    if (size - aMatch.End() < after) {
        before = std::min(aMatch.start, before + after - (size - aMatch.End()));
        after = size - aMatch.End();
    }
    TPiece piece{aMatch.start - before, aMatch.End() + after};
    if (piece.from > 0 && !aText[piece.from - 1].isSpace()) {
        for (qsizetype i = piece.from; i < aMatch.start; ++i)
            if (aText[i].isSpace()) {
                piece.from = i + 1;
                break;
            }
    }
    if (piece.to < size && !aText[piece.to].isSpace()) {
        for (qsizetype i = piece.to - 1; i >= aMatch.End(); --i)
            if (aText[i].isSpace()) {
                piece.to = i;
                break;
            }
    }
    piece.from = cutBefore(aText, piece.from);
    piece.to = cutBefore(aText, piece.to);
    return piece;
}

// Adds aChar as a snippet shows it: white space as one blank (none at the
// start), a NUL as "\0" and any other control character as "\x1b", so that
// nothing in the line is invisible or ends it.
void appendShown(QString &aText, QChar aChar, bool &aInSpace, qsizetype aLineStart) {
    if (aChar.isSpace()) {
        if (!aInSpace && aText.size() > aLineStart)
            aText += QLatin1Char(' ');
        aInSpace = true;
        return;
    }
    aInSpace = false;
    if (aChar.unicode() == 0)
        aText += QStringLiteral("\\0");
    else if (aChar.category() == QChar::Other_Control)
        aText += QStringLiteral("\\x") + QString::number(aChar.unicode(), 16).rightJustified(2, u'0');
    else
        aText += aChar;
}

// The snippet of the piece of aText around its first match in aFound.
// aGoesOnBefore and aGoesOnAfter: aText is itself a piece of a longer text.
TSnippet snippetOf(QStringView aText, const std::vector<TTextRange> &aFound, qsizetype aLength,
                   bool aGoesOnBefore, bool aGoesOnAfter) {
    // Matches side by side are one range: a run of them longer than the
    // snippet ("hahaha..." for "ha") is shown from its start.
    TTextRange first = aFound.empty() ? TTextRange{} : aFound.front();
    first.length = std::min(first.length, aLength);
    const TPiece piece = pieceAround(aText, first, aLength);
    TSnippet snippet;
    snippet.source.goesOnBefore = aGoesOnBefore || piece.from > 0;
    snippet.source.goesOnAfter = aGoesOnAfter || piece.to < aText.size();
    if (snippet.source.goesOnBefore)
        snippet.text += kEllipsis;
    const qsizetype lineStart = snippet.text.size();
    // The shown index of every original index from piece.from to piece.to.
    std::vector<qsizetype> shownAt(size_t(piece.to - piece.from + 1));
    bool inSpace = false;
    for (qsizetype i = piece.from; i < piece.to; ++i) {
        shownAt[size_t(i - piece.from)] = snippet.text.size();
        appendShown(snippet.text, aText[i], inSpace, lineStart);
    }
    if (inSpace && snippet.text.size() > lineStart)
        snippet.text.chop(1);
    const qsizetype lineEnd = snippet.text.size();
    shownAt[size_t(piece.to - piece.from)] = lineEnd;
    if (snippet.source.goesOnAfter)
        snippet.text += kEllipsis;

    snippet.source.text = aText.sliced(piece.from, piece.to - piece.from).toString();
    for (const TTextRange &range : aFound) {
        if (range.End() <= piece.from || range.start >= piece.to)
            continue;
        const qsizetype from = std::max(range.start, piece.from);
        const qsizetype to = std::min(range.End(), piece.to);
        snippet.source.found.push_back({from - piece.from, to - from});
        const qsizetype start = shownAt[size_t(from - piece.from)];
        const qsizetype end = std::min(shownAt[size_t(to - piece.from)], lineEnd);
        if (end > start)
            snippet.marks.push_back({start, end - start});
    }
    return snippet;
}

} // namespace

std::vector<TTextRange> FindTerms(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder) {
    std::string folded;
    std::vector<qsizetype> source;
    aFolder.FoldMapped(aText, folded, source);
    std::vector<TTextRange> ranges;
    for (const std::string &term : aQuery.terms) {
        const TTermFinder finder(term);
        size_t at = 0;
        while ((at = finder.Find(folded, at)) != TTermFinder::kNotFound) {
            const qsizetype start = source[at];
            ranges.push_back({start, endOfSource(source, at + term.size() - 1, aText.size()) - start});
            at += term.size();
        }
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const TTextRange &a, const TTextRange &b) { return a.start < b.start; });
    std::vector<TTextRange> joined;
    for (const TTextRange &range : ranges) {
        if (!joined.empty() && range.start <= joined.back().End())
            joined.back().length = std::max(joined.back().End(), range.End()) - joined.back().start;
        else
            joined.push_back(range);
    }
    return joined;
}

QString OneLineText(QStringView aText) {
    QString line;
    bool inSpace = false;
    for (const QChar c : aText)
        appendShown(line, c, inSpace, 0);
    if (inSpace && !line.isEmpty())
        line.chop(1);
    return line;
}

TSnippet MakeSnippet(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder) {
    return snippetOf(aText, FindTerms(aText, aQuery, aFolder), kSnippetLength, false, false);
}

TSnippet TSnippet::Shortened(qsizetype aLength) const {
    return snippetOf(source.text, source.found, aLength, source.goesOnBefore, source.goesOnAfter);
}

TSnippet FittedSnippet(const TSnippet &aSnippet, int aRoom,
                       const std::function<int(const TSnippet &)> &aWidth) {
    if (aWidth(aSnippet) <= aRoom)
        return aSnippet;
    // The longest length that fits, by halving (a snippet grows with its
    // length), but never less than the match.
    qsizetype fits = aSnippet.source.found.empty() ? 0 : aSnippet.source.found.front().length;
    qsizetype tooLong = aSnippet.source.text.size();
    while (tooLong - fits > 1) {
        const qsizetype length = fits + (tooLong - fits) / 2;
        (aWidth(aSnippet.Shortened(length)) <= aRoom ? fits : tooLong) = length;
    }
    return aSnippet.Shortened(fits);
}

} // namespace maplewick
