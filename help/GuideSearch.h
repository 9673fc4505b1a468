#pragma once

// Search over the pages of a guide, read as the window's Find reads a
// diary: case and accents do not count, every word must stand on the page,
// words in double quotes are a phrase.

#include "help/GuideBook.h"

#include <QStringView>

#include <vector>

namespace maplewick {

struct TGuideHit {
    const TGuidePage *page;
    qsizetype matches; // how often the words stand on the page
};

// The pages that hold every word of aWords, most matches first, pages with
// as many in the order of the contents. Nothing for words that are blank.
std::vector<TGuideHit> SearchGuide(TGuideBook aBook, TGuideLanguage aLanguage, QStringView aWords);

struct TTextRange {
    qsizetype start;
    qsizetype length;
    bool operator==(const TTextRange &) const = default;
};

// Where the words of aWords stand in aText, in the order of the text, ranges
// that overlap joined; each covers the characters the match was folded
// from, so "muller" covers all of "Müller".
std::vector<TTextRange> GuideMatches(QStringView aText, QStringView aWords);

} // namespace maplewick
