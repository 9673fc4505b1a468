#include "search/DiarySearch.h"

#include "search/TermFinder.h"

#include <algorithm>

namespace maplewick {

namespace {

class TDaySearcher {
public:
    explicit TDaySearcher(const TSearchQuery &aQuery) {
        for (const std::string &term : aQuery.terms)
            fFinders.emplace_back(term);
    }

    // Appends the hits of aDay to aResults when every term occurs in it.
    bool Search(const std::shared_ptr<const TFoldedDay> &aDay, TSearchResults &aResults) {
        const std::string_view folded = aDay->folded;
        size_t firstHit = TTermFinder::kNotFound;
        for (const TTermFinder &finder : fFinders) {
            const size_t at = finder.Find(folded);
            if (at == TTermFinder::kNotFound)
                return false;
            if (&finder == &fFinders.front())
                firstHit = at;
        }
        const quint32 dayIndex = quint32(aResults.days.size());
        aResults.days.push_back(aDay);
        const std::vector<quint32> &ends = aDay->ends;
        if (fFinders.size() == 1) {
            // From one hit to the next text and on, so each text costs one search.
            const TTermFinder &finder = fFinders.front();
            quint32 text = 0;
            for (size_t at = firstHit; at != TTermFinder::kNotFound;
                 at = finder.Find(folded, size_t(ends[text]) + 1)) {
                while (ends[text] < at)
                    ++text;
                aResults.hits.push_back({dayIndex, text});
            }
            return true;
        }
        // A text is a hit when it holds any of the terms.
        size_t start = 0;
        for (quint32 text = 0; text < ends.size(); ++text) {
            const std::string_view one = folded.substr(start, ends[text] - start);
            start = size_t(ends[text]) + 1;
            for (const TTermFinder &finder : fFinders)
                if (finder.Find(one) != TTermFinder::kNotFound) {
                    aResults.hits.push_back({dayIndex, text});
                    break;
                }
        }
        return true;
    }

private:
    std::vector<TTermFinder> fFinders;
};

} // namespace

TSearchResults SearchDays(const TFoldedDays &aDays, const TSearchQuery &aQuery) {
    TSearchResults results;
    results.query = aQuery;
    if (aQuery.Empty())
        return results;
    TDaySearcher searcher(aQuery);
    for (const auto &day : aDays)
        searcher.Search(day, results);
    return results;
}

TSearchResults TIncrementalSearch::Search(const TFoldedDays &aDays, const TSearchQuery &aQuery) {
    TSearchResults results;
    results.query = aQuery;
    const bool narrows =
        !fLastQuery.Empty() && aQuery.Narrows(fLastQuery) && fLastDays.size() == aDays.size();
    std::vector<bool> found(aDays.size(), false);
    if (!aQuery.Empty()) {
        TDaySearcher searcher(aQuery);
        for (size_t i = 0; i < aDays.size(); ++i) {
            // Not found by the broader query and not changed since: not here either.
            if (narrows && fLastDays[i] == aDays[i] && !fLastFound[i])
                continue;
            found[i] = searcher.Search(aDays[i], results);
        }
    }
    fLastQuery = aQuery;
    fLastDays = aDays;
    fLastFound = std::move(found);
    return results;
}

} // namespace maplewick
