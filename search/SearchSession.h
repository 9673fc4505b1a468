#pragma once

// Search as a window runs it: the folded copy of its diary, brought up to
// date in idle time after Recheck, and the search as the user types (each
// keystroke narrowing the last search where it can). The day shown is
// searched as its form stands.

#include "search/DiarySearch.h"
#include "search/FoldedDiary.h"

#include <QString>

namespace maplewick {

class TSearchSession {
public:
    // The days may have changed (a day was shown, a diary opened).
    void Recheck() { fFolded.Recheck(); }
    // A slice of the folding and checking for idle time; false when done.
    template <class Day> bool Prepare(const TOwnedList<Day> &aDays, qsizetype aCount) {
        return fFolded.Prepare(aDays, aCount);
    }

    // Searches aDays for what aText asks, listing at least aFirstHits hits
    // (ListMoreHits lists the rest); aShown, when set, is searched with
    // aShownTexts, the texts its form shows.
    // (aShownTexts is taken by value and moved into the fold.)
    template <class Day>
    TSearchResults Search(const TOwnedList<Day> &aDays, const Day *aShown,
                          std::vector<TFoldedText> aShownTexts, // NOLINT(performance-unnecessary-value-param)
                          const QString &aText, size_t aFirstHits) {
        const TSearchQuery query = ParseSearchQuery(aText, fFolded.Folder());
        std::shared_ptr<const TFoldedDay> shown;
        if (aShown)
            shown = fFolded.FoldShown(aShown, aShown->fDate, std::move(aShownTexts));
        return fTyping.Search(fFolded.Update(aDays, std::move(shown)), query, aFirstHits);
    }

    TTextFolder &Folder() { return fFolded.Folder(); }

private:
    TFoldedDiary fFolded;
    TIncrementalSearch fTyping;
};

} // namespace maplewick
