#pragma once

// Where a query's terms lie in one original text, and the short piece of it
// a result shows: some words before the first match, the match, some words
// after, on one line, with every match inside marked.

#include "search/SearchQuery.h"
#include "search/TextFolding.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace maplewick {

struct TTextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype End() const { return start + length; }
    bool operator==(const TTextRange &) const = default;
};

// Every place in aText where a term occurs, in aText's own indices, in
// order, overlapping places joined. Whole characters only: a match within
// a character's folded form ("s" in "ß") covers the character.
std::vector<TTextRange> FindTerms(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder);

struct TSnippet {
    QString text;                  // one line: white space runs are one blank
    std::vector<TTextRange> marks; // the matches, in text's indices
};

// About kSnippetLength characters around the first match, cut between words
// where it can be, with "…" where the text goes on.
constexpr qsizetype kSnippetLength = 100;
TSnippet MakeSnippet(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder);

} // namespace maplewick
