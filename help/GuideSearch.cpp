#include "help/GuideSearch.h"

#include "search/SearchQuery.h"
#include "search/TermFinder.h"
#include "search/TextFolding.h"

#include <algorithm>
#include <string>

namespace maplewick {
namespace {

// The ranges of aText where each of aQuery's terms matches; empty when one
// of them does not match at all.
std::vector<TTextRange> matchesOf(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder) {
    if (aQuery.Empty())
        return {};
    std::string folded;
    std::vector<qsizetype> source;
    aFolder.FoldMapped(aText, folded, source);
    // Where the match ends in aText: at the first character after the one its
    // last byte was folded from ("ß" folds to "ss": a match of its first "s"
    // still covers the whole "ß").
    const auto endOf = [&](size_t aFoldedEnd) {
        const qsizetype last = source[aFoldedEnd - 1];
        for (size_t k = aFoldedEnd; k < source.size(); ++k)
            if (source[k] > last)
                return source[k];
        return aText.size();
    };
    std::vector<TTextRange> ranges;
    for (const std::string &term : aQuery.terms) {
        const TTermFinder finder(term);
        bool found = false;
        for (size_t at = finder.Find(folded); at != TTermFinder::kNotFound;
             at = finder.Find(folded, at + term.size())) {
            found = true;
            const qsizetype start = source[at];
            ranges.push_back({start, endOf(at + term.size()) - start});
        }
        if (!found)
            return {};
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const TTextRange &a, const TTextRange &b) { return a.start < b.start; });
    std::vector<TTextRange> joined;
    for (const TTextRange &range : ranges) {
        if (!joined.empty() && range.start <= joined.back().start + joined.back().length) {
            TTextRange &last = joined.back();
            last.length = std::max(last.start + last.length, range.start + range.length) - last.start;
        } else {
            joined.push_back(range);
        }
    }
    return joined;
}

} // namespace

std::vector<TGuideHit> SearchGuide(TGuideBook aBook, TGuideLanguage aLanguage, QStringView aWords) {
    TTextFolder folder;
    const TSearchQuery query = ParseSearchQuery(aWords, folder);
    std::vector<TGuideHit> hits;
    for (const TGuidePage &page : GuideContents(aBook, aLanguage))
        if (const auto matches = matchesOf(page.text, query, folder); !matches.empty())
            hits.push_back({&page, qsizetype(matches.size())});
    std::stable_sort(hits.begin(), hits.end(),
                     [](const TGuideHit &a, const TGuideHit &b) { return a.matches > b.matches; });
    return hits;
}

std::vector<TTextRange> GuideMatches(QStringView aText, QStringView aWords) {
    TTextFolder folder;
    return matchesOf(aText, ParseSearchQuery(aWords, folder), folder);
}

} // namespace maplewick
