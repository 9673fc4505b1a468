#include "search/SearchQuery.h"

#include <QString>

#include <algorithm>

namespace maplewick {

namespace {

// A folded term without the blank a white space run at either end became.
std::string trimmed(const std::string &aTerm) {
    const size_t first = aTerm.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const size_t last = aTerm.find_last_not_of(' ');
    return aTerm.substr(first, last - first + 1);
}

} // namespace

bool TSearchQuery::Narrows(const TSearchQuery &aBroader) const {
    return std::all_of(aBroader.terms.begin(), aBroader.terms.end(), [this](const std::string &aTerm) {
        return std::any_of(terms.begin(), terms.end(),
                           [&](const std::string &aMine) { return aMine.find(aTerm) != std::string::npos; });
    });
}

TSearchQuery ParseSearchQuery(QStringView aText, TTextFolder &aFolder) {
    TSearchQuery query;
    const auto add = [&](QStringView aPiece) {
        std::string term = trimmed(aFolder.Folded(aPiece));
        if (!term.empty() && std::find(query.terms.begin(), query.terms.end(), term) == query.terms.end())
            query.terms.push_back(std::move(term));
    };
    qsizetype i = 0;
    const qsizetype size = aText.size();
    while (i < size) {
        if (aText[i] == u'"') {
            const qsizetype close = aText.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            add(aText.sliced(i + 1, end - i - 1));
            i = end + 1;
        } else if (aText[i].isSpace()) {
            ++i;
        } else {
            qsizetype end = i;
            while (end < size && !aText[end].isSpace() && aText[end] != u'"')
                ++end;
            add(aText.sliced(i, end - i));
            i = end;
        }
    }
    return query;
}

} // namespace maplewick
