#pragma once

// A search over the folded days: a day is found when every term occurs in
// it (in any of its texts); each of its texts that holds a term is one hit.
// Hits come newest day first, in the order of the day's texts.

#include "search/FoldedDiary.h"
#include "search/SearchQuery.h"

#include <limits>
#include <vector>

namespace maplewick {

struct TSearchHit {
    quint32 day;  // index into TSearchResults::days
    quint32 text; // index into that day's texts
};

struct TSearchResults {
    TSearchQuery query;
    TFoldedDays days; // the days found, newest first
    // The hits of the first daysListed days (all of them once Complete).
    std::vector<TSearchHit> hits;
    size_t daysListed = 0;

    bool Complete() const { return daysListed == days.size(); }
    const TFoldedDay &DayOf(const TSearchHit &aHit) const { return *days[aHit.day]; }
    const TFoldedText &TextOf(const TSearchHit &aHit) const { return days[aHit.day]->texts[aHit.text]; }
};

// Searches aDays for aQuery, every hit listed; nothing for an empty query.
TSearchResults SearchDays(const TFoldedDays &aDays, const TSearchQuery &aQuery);

// Lists the hits of the next days found until at least aAtLeast more are
// listed, or all are.
void ListMoreHits(TSearchResults &aResults, size_t aAtLeast);

// The hits a keystroke lists at once: many screens of rows; the rest are
// listed while the window is idle.
constexpr size_t kHitsListedAtOnce = 2000;

// Search as the user types: when a query only narrows the one before (a
// word grew, a word was added), the days the last search did not find and
// that did not change since are not read again. Every day found is found at
// once; of their hits at least aFirstHits are listed (the rest with
// ListMoreHits), so that a word found in every text of every day costs a
// keystroke no more than one found once.
class TIncrementalSearch {
public:
    TSearchResults Search(const TFoldedDays &aDays, const TSearchQuery &aQuery,
                          size_t aFirstHits = std::numeric_limits<size_t>::max());

private:
    TSearchQuery fLastQuery;
    // As searched last time, in order; held, so that a day folded anew is
    // never taken for one of these.
    TFoldedDays fLastDays;
    std::vector<bool> fLastFound;
    size_t fLastHits = 0;
};

} // namespace maplewick
