#pragma once

// What the user typed into a search, as folded terms: every word is a term,
// words in double quotes are one term (a phrase); a quote left open runs to
// the end. Every other character is plain text.

#include "search/TextFolding.h"

#include <QStringView>

#include <string>
#include <vector>

namespace maplewick {

struct TSearchQuery {
    std::vector<std::string> terms; // folded, none empty

    bool Empty() const { return terms.empty(); }
    // Whether every day this query finds is found by aBroader as well: each
    // of aBroader's terms lies within one of these terms.
    bool Narrows(const TSearchQuery &aBroader) const;
    bool operator==(const TSearchQuery &) const = default;
};

TSearchQuery ParseSearchQuery(QStringView aText, TTextFolder &aFolder);

} // namespace maplewick
