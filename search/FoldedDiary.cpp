#include "search/FoldedDiary.h"

#include <algorithm>
#include <numeric>

namespace maplewick {

void TFoldedDiary::Reorder(std::vector<const void *> aKeys) {
    std::unordered_map<const void *, TKept> before;
    before.reserve(fKept.size());
    for (TKept &kept : fKept)
        before.emplace(kept.key, std::move(kept));
    fKept.assign(aKeys.size(), TKept());
    for (size_t i = 0; i < aKeys.size(); ++i) {
        const auto found = before.find(aKeys[i]);
        if (found != before.end())
            fKept[i] = std::move(found->second);
        fKept[i].key = aKeys[i];
    }
}

void TFoldedDiary::SortNewestFirst() {
    std::vector<size_t> order(fKept.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const bool ascending = std::is_sorted(
        fKept.begin(), fKept.end(), [](const TKept &a, const TKept &b) { return DayBefore(a.date, b.date); });
    if (ascending)
        std::reverse(order.begin(), order.end()); // the usual case: the list is in date order already
    else
        std::stable_sort(order.begin(), order.end(),
                         [this](size_t a, size_t b) { return DayBefore(fKept[b].date, fKept[a].date); });
    fNewestFirst.resize(fKept.size());
    fNewestIndex.resize(fKept.size());
    for (size_t at = 0; at < order.size(); ++at) {
        fNewestFirst[at] = fKept[order[at]].day;
        fNewestIndex[order[at]] = at;
    }
    fNewestFirstValid = true;
}

} // namespace maplewick
