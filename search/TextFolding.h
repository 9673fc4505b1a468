#pragma once

// The folded form of a text that search compares: Unicode compatibility
// decomposition with the marks dropped, then case folding, so "cafe" finds
// "Café" and "muller" finds "Müller"; every run of white space becomes one
// blank, so a phrase matches across line breaks. The folded text is UTF-8:
// a diary is mostly ASCII, which folds byte for byte at half the size of
// its UTF-16 form.

#include <QStringView>

#include <string>
#include <unordered_map>
#include <vector>

namespace maplewick {

class TTextFolder {
public:
    // Appends the folded form of aText to aOut.
    void Fold(QStringView aText, std::string &aOut);
    // The same, and for every byte appended the index in aText of the
    // character it came from (a blank that stands for a run of white space:
    // the run's first character).
    void FoldMapped(QStringView aText, std::string &aOut, std::vector<qsizetype> &aSource);

    std::string Folded(QStringView aText) {
        std::string folded;
        Fold(aText, folded);
        return folded;
    }

private:
    template <class Emit> void FoldInto(QStringView aText, std::string &aOut, Emit &&aEmitted);
    // The folded UTF-8 of one code point beyond ASCII; a blank for white space.
    const std::string &FoldedCodePoint(char32_t aCodePoint);

    // Folding a code point goes through Qt's normalisation, so each one
    // met is folded once.
    std::unordered_map<char32_t, std::string> fFoldedCodePoints;
};

} // namespace maplewick
