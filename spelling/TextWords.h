#pragma once

// The words of a text: those a spell check looks at, and those a word count
// counts.

#include <QStringView>

#include <vector>

namespace maplewick {

struct TWordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype End() const { return start + length; }
    friend bool operator==(const TWordSpan &, const TWordSpan &) = default;
};

// The words to spell-check: runs of letters (with their combining marks), an
// apostrophe between two letters belonging to the word ("don't"). A run with
// a digit in it ("3rd", "MP3") is no word to check, nor is any part of a web
// or mail address (a piece between blanks holding "://", "@" or starting
// with "www.").
std::vector<TWordSpan> SpellingWords(QStringView aText);

// The word count: the pieces between white space that hold a letter or a
// digit ("well-known" is one word, a lone dash none).
qsizetype CountWords(QStringView aText);

} // namespace maplewick
