#pragma once

// The search results as a list model: one row per text found, with the
// day's date (the locale's, with its weekday), where the text was found, and
// its snippet. Rows
// are made when the view asks for them, so a long list costs nothing until
// it is scrolled.

#include "search/DiarySearch.h"
#include "search/Snippet.h"
#include "search/TextFolding.h"

#include <QAbstractTableModel>

#include <limits>
#include <unordered_map>

namespace maplewick {

class TSearchResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { kDateColumn, kWhereColumn, kTextColumn, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Results whose hits may not all be listed yet: ListMore adds rows.
    // Results() may hold more hits than there are rows.
    void SetResults(TSearchResults aResults);
    const TSearchResults &Results() const { return fResults; }
    // Lists at least aHits more hits as rows; false once all are rows.
    bool ListMore(size_t aHits);
    void ListAll() { ListMore(std::numeric_limits<size_t>::max()); }
    // The snippet of a row, its matches marked.
    const TSnippet &SnippetAt(int aRow) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;

private:
    TSearchResults fResults;
    size_t fRows = 0; // the hits that are rows
    // The snippets of the rows shown so far; forgotten when they grow many.
    mutable std::unordered_map<int, TSnippet> fSnippets;
    mutable TTextFolder fFolder;
};

} // namespace maplewick
