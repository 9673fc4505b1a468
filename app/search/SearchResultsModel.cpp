#include "app/search/SearchResultsModel.h"

#include "common/DateTexts.h"
#include "model/DateTimeConv.h"

namespace maplewick {

namespace {

constexpr size_t kSnippetsKept = 4096;

} // namespace

void TSearchResultsModel::SetResults(TSearchResults aResults) {
    beginResetModel();
    fResults = std::move(aResults);
    fRows = fResults.hits.size();
    fSnippets.clear();
    endResetModel();
}

bool TSearchResultsModel::ListMore(size_t aHits) {
    if (fResults.Complete())
        return false;
    // The hits listed become rows only between begin and end.
    ListMoreHits(fResults, aHits);
    if (fResults.hits.size() > fRows) {
        beginInsertRows({}, int(fRows), int(fResults.hits.size()) - 1);
        fRows = fResults.hits.size();
        endInsertRows();
    }
    return !fResults.Complete();
}

const TSnippet &TSearchResultsModel::SnippetAt(int aRow) const {
    const auto found = fSnippets.find(aRow);
    if (found != fSnippets.end())
        return found->second;
    if (fSnippets.size() >= kSnippetsKept)
        fSnippets.clear();
    const TSearchHit &hit = fResults.hits[size_t(aRow)];
    return fSnippets.emplace(aRow, MakeSnippet(fResults.TextOf(hit).text, fResults.query, fFolder))
        .first->second;
}

int TSearchResultsModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : int(fRows);
}

int TSearchResultsModel::columnCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : kColumnCount;
}

QVariant TSearchResultsModel::data(const QModelIndex &aIndex, int aRole) const {
    if (!aIndex.isValid() || aIndex.row() >= rowCount() ||
        (aRole != Qt::DisplayRole && aRole != Qt::ToolTipRole))
        return {};
    const TSearchHit &hit = fResults.hits[size_t(aIndex.row())];
    switch (aIndex.column()) {
    case kDateColumn:
        return LongDateText(ToQDate(fResults.DayOf(hit).date));
    case kWhereColumn:
        return fResults.DayOf(hit).Where(hit.text);
    default:
        return SnippetAt(aIndex.row()).text;
    }
}

QVariant TSearchResultsModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    switch (aSection) {
    case kDateColumn:
        return QStringLiteral("Date");
    case kWhereColumn:
        return QStringLiteral("Where");
    default:
        return QStringLiteral("Text");
    }
}

} // namespace maplewick
