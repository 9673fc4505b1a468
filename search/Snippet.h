#pragma once

// Where a query's terms lie in one original text, and the short piece of it
// a result shows: some words before the first match, the match, some words
// after, on one line, with every match inside marked; the same piece again,
// shorter, for a narrow column.

#include "search/SearchQuery.h"
#include "search/TextFolding.h"

#include <QString>
#include <QStringView>

#include <functional>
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

// aText as one line, as a snippet shows it: white space runs are one blank
// (none at either end), a NUL is "\0" and any other control character is
// shown by its code ("\x1b"), so that nothing in it is invisible or ends a
// line.
QString OneLineText(QStringView aText);

struct TSnippet {
    QString text;                  // one line, as OneLineText makes it
    std::vector<TTextRange> marks; // the matches, in text's indices

    // A shorter snippet around the same first match, of about aLength
    // characters of the text (for a column that holds fewer than this one
    // shows): the match whole, context on both sides, cut between words.
    TSnippet Shortened(qsizetype aLength) const;

    // The piece of the text this snippet shows, which Shortened cuts again.
    struct TSource {
        QString text;
        std::vector<TTextRange> found; // in text's indices, the first match whole
        bool goesOnBefore = false;
        bool goesOnAfter = false;
    } source;
};

// About kSnippetLength characters of aText around the first match: the match
// whole, some context before and more after, cut between words where the
// context holds a blank, with "…" where the text goes on.
constexpr qsizetype kSnippetLength = 100;
TSnippet MakeSnippet(QStringView aText, const TSearchQuery &aQuery, TTextFolder &aFolder);

// aSnippet when its width, as aWidth measures it, is at most aRoom, else the
// longest of its Shortened forms that is; the match alone when none is.
TSnippet FittedSnippet(const TSnippet &aSnippet, int aRoom,
                       const std::function<int(const TSnippet &)> &aWidth);

} // namespace maplewick
