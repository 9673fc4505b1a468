#pragma once

// The search bar above the pages: a field, the count of what was found, and
// the list of results, which takes a share of the window's height. It searches a short while after the last
// keystroke, so typing never waits for a search, and lists a long result in idle time after its first rows;
// Enter or a click shows a result, Up and Down move in the list from the field, Escape closes the bar. What a
// search finds and what showing a result does are the window's.

#include "app/search/SearchResultsModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;

namespace maplewick {

class TSearchBar : public QWidget {
    Q_OBJECT

public:
    // Searches for aText, listing at least aFirstHits hits.
    using TSearch = std::function<TSearchResults(const QString &aText, size_t aFirstHits)>;
    // Shows text aText of aDay, found by aQuery.
    using TShow = std::function<void(const TFoldedDay &aDay, qsizetype aText, const TSearchQuery &aQuery)>;

    // The time between the last keystroke and the search.
    static constexpr int kTypingPause = 150;
    // The hits listed each time the window is idle after a search listed
    // its first kHitsListedAtOnce, until all are.
    static constexpr size_t kHitsWhenIdle = 50000;

    TSearchBar(TSearch aSearch, TShow aShow, QWidget *aParent = nullptr);

    // Shows the bar, its field focused with its text selected, and searches
    // that text again (the diary may have changed since).
    void Open();
    // Hides the bar; the day shown stays.
    void Close();
    // Runs the search now when one waits for the typing pause.
    void SearchNow();
    // Shows the next or previous result, from the last one shown (or the
    // first), wrapping around at the ends.
    void ShowNext();
    void ShowPrevious();
    // Shows the result of a row, as a click on it does.
    void ShowRow(int aRow);
    // Lists every hit now instead of in idle time (to go round the list's
    // end).
    void ListAll();

    QLineEdit &Field() const { return *fField; }
    QTreeView &List() const { return *fList; }
    QLabel &Count() const { return *fCount; }
    const TSearchResultsModel &Model() const { return *fModel; }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void Search();
    // Shows the result aStep rows on from the last one shown.
    void ShowStep(int aStep);
    void MoveCurrentRow(int aBy);
    void ShowCount();
    void FitListToWindow();

    TSearch fSearch;
    TShow fShow;
    QLineEdit *fField;
    QLabel *fCount;
    QTreeView *fList;
    TSearchResultsModel *fModel;
    QTimer *fTypingPause;
    QTimer *fListing; // lists the rest of the hits in idle time
    int fFewestRowsHeight = 0;
    QPointer<QWidget> fWindow; // the window whose height the list shares
};

} // namespace maplewick
