#include "search/Snippet.h"

#include "search/TermFinder.h"

#include <QChar>

#include <algorithm>

namespace maplewick {

namespace {

constexpr qsizetype kContextBefore = 30;
// Looking this far for a blank to cut at; a longer word is cut inside.
constexpr qsizetype kWordReach = 15;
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

TSnippet MakeSnippet(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder) {
    const std::vector<TTextRange> found = FindTerms(aText, aQuery, aFolder);
    const qsizetype size = aText.size();
    const qsizetype matchStart = found.empty() ? 0 : found.front().start;
    // The window starts a little before the match, earlier when the text
    // ends soon after it, so that a short text shows whole.
    qsizetype from = std::max<qsizetype>(0, std::min(matchStart - kContextBefore, size - kSnippetLength));
    qsizetype to = std::min(size, std::max(matchStart + kSnippetLength - kContextBefore,
                                           found.empty() ? 0 : found.front().End()));
    // Cut between words: after a blank near the start, before one near the end.
    if (from > 0)
        for (qsizetype i = from; i < std::min(matchStart, from + kWordReach); ++i)
            if (aText[i].isSpace()) {
                from = i + 1;
                break;
            }
    if (to < size)
        for (qsizetype i = to; i > std::max(to - kWordReach, found.empty() ? 0 : found.front().End()); --i)
            if (aText[i].isSpace()) {
                to = i;
                break;
            }
    from = cutBefore(aText, from);
    to = cutBefore(aText, to);

    TSnippet snippet;
    // The shown index of every original index from `from` to `to`.
    std::vector<qsizetype> shownAt(size_t(to - from + 1));
    if (from > 0)
        snippet.text += kEllipsis;
    bool inSpace = false;
    for (qsizetype i = from; i < to; ++i) {
        shownAt[size_t(i - from)] = snippet.text.size();
        const QChar c = aText[i];
        if (c.isSpace()) {
            if (!inSpace && !snippet.text.isEmpty() && snippet.text != kEllipsis)
                snippet.text += QLatin1Char(' ');
            inSpace = true;
            continue;
        }
        inSpace = false;
        snippet.text += c;
    }
    if (inSpace && snippet.text.endsWith(QLatin1Char(' ')))
        snippet.text.chop(1);
    shownAt[size_t(to - from)] = snippet.text.size();
    if (to < size)
        snippet.text += kEllipsis;
    for (const TTextRange &range : found) {
        if (range.End() <= from || range.start >= to)
            continue;
        const qsizetype start = shownAt[size_t(std::max(range.start, from) - from)];
        const qsizetype end = std::min(shownAt[size_t(std::min(range.End(), to) - from)],
                                       snippet.text.size() - (to < size ? kEllipsis.size() : 0));
        if (end > start)
            snippet.marks.push_back({start, end - start});
    }
    return snippet;
}

} // namespace maplewick
