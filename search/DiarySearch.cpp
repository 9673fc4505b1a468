#include "search/DiarySearch.h"

#include "search/TermFinder.h"

#include <algorithm>
#include <limits>

namespace maplewick {

namespace {

class TDaySearcher {
public:
    explicit TDaySearcher(const TSearchQuery &aQuery) {
        for (const std::string &term : aQuery.terms)
            fFinders.emplace_back(term);
    }

    // Whether every term occurs in the day.
    bool Finds(const TFoldedDay &aDay) const {
        return std::all_of(fFinders.begin(), fFinders.end(), [&](const TTermFinder &aFinder) {
            return aFinder.Find(aDay.folded) != TTermFinder::kNotFound;
        });
    }

    // Appends a hit for every text of a day found that holds a term.
    void ListHits(const TFoldedDay &aDay, quint32 aDayIndex, std::vector<TSearchHit> &aHits) {
        const std::string_view folded = aDay.folded;
        const std::vector<quint32> &ends = aDay.ends;
        const auto startOf = [&](quint32 aText) {
            return aText == 0 ? size_t(0) : size_t(ends[aText - 1]) + 1;
        };
        if (fFinders.size() == 1) {
            // From one hit on in the next text, so each text costs one search.
            const TTermFinder &finder = fFinders.front();
            for (quint32 text = 0; text < ends.size(); ++text) {
                const size_t at = finder.Find(folded, startOf(text));
                if (at == TTermFinder::kNotFound)
                    return;
                while (ends[text] < at)
                    ++text;
                aHits.push_back({aDayIndex, text});
            }
            return;
        }
        // A text is a hit when it holds any of the terms: each term is
        // looked for in the texts no term before it was found in.
        fFound.assign(ends.size(), false);
        for (const TTermFinder &finder : fFinders) {
            for (quint32 text = 0; text < ends.size(); ++text) {
                while (text < ends.size() && fFound[text])
                    ++text;
                if (text == ends.size())
                    break;
                const size_t at = finder.Find(folded, startOf(text));
                if (at == TTermFinder::kNotFound)
                    break;
                while (ends[text] < at)
                    ++text;
                fFound[text] = true;
            }
        }
        for (quint32 text = 0; text < ends.size(); ++text)
            if (fFound[text])
                aHits.push_back({aDayIndex, text});
    }

private:
    std::vector<TTermFinder> fFinders;
    std::vector<bool> fFound;
};

} // namespace

void ListMoreHits(TSearchResults &aResults, size_t aAtLeast) {
    if (aResults.Complete())
        return;
    TDaySearcher searcher(aResults.query);
    const size_t enough = aResults.hits.size() + std::min(aAtLeast, std::numeric_limits<size_t>::max() / 2);
    while (aResults.daysListed < aResults.days.size() && aResults.hits.size() < enough) {
        searcher.ListHits(*aResults.days[aResults.daysListed], quint32(aResults.daysListed), aResults.hits);
        ++aResults.daysListed;
    }
}

TSearchResults SearchDays(const TFoldedDays &aDays, const TSearchQuery &aQuery) {
    TIncrementalSearch once;
    return once.Search(aDays, aQuery);
}

TSearchResults TIncrementalSearch::Search(const TFoldedDays &aDays, const TSearchQuery &aQuery,
                                          size_t aFirstHits) {
    TSearchResults results;
    results.query = aQuery;
    const bool narrows =
        !fLastQuery.Empty() && aQuery.Narrows(fLastQuery) && fLastDays.size() == aDays.size();
    std::vector<bool> found(aDays.size(), false);
    if (!aQuery.Empty()) {
        const TDaySearcher searcher(aQuery);
        for (size_t i = 0; i < aDays.size(); ++i) {
            // Not found by the broader query and not changed since: not here either.
            if (narrows && fLastDays[i] == aDays[i] && !fLastFound[i])
                continue;
            found[i] = searcher.Finds(*aDays[i]);
            if (found[i])
                results.days.push_back(aDays[i]);
        }
    }
    fLastQuery = aQuery;
    fLastDays = aDays;
    fLastFound = std::move(found);
    results.hits.reserve(std::min(fLastHits, aFirstHits)); // about as many as last time, without growing
    ListMoreHits(results, aFirstHits);
    fLastHits = results.hits.size();
    return results;
}

} // namespace maplewick
