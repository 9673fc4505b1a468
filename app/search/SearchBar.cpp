#include "app/search/SearchBar.h"

#include "app/search/SnippetDelegate.h"
#include "common/DateTexts.h"
#include "utils/mwNumberTexts.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace maplewick {

namespace {

// The list takes this share of the window's height (a quarter), from the
// pages, and never shows fewer rows than the fewest.
constexpr int kWindowHeightPerListHeight = 4;
constexpr int kFewestRowsShown = 3;

// The count, "…" while it is still growing.
QString countText(const TSearchResultsModel &aModel) {
    const TSearchResults &results = aModel.Results();
    if (results.query.Empty())
        return {};
    const auto found = qulonglong(aModel.rowCount());
    const QString more = results.Complete() ? QString() : QStringLiteral("\u2026");
    if (found == 0 && results.Complete())
        return QStringLiteral("Nothing found");
    return QStringLiteral("%1 found%2").arg(QLocale().toString(found), more);
}

bool isEnter(const QKeyEvent &aKey) {
    return aKey.key() == Qt::Key_Return || aKey.key() == Qt::Key_Enter;
}

} // namespace

TSearchBar::TSearchBar(TSearch aSearch, TShow aShow, QWidget *aParent)
    : QWidget(aParent), fSearch(std::move(aSearch)), fShow(std::move(aShow)) {
    setObjectName(QStringLiteral("PanelSearch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *row = new QHBoxLayout;
    // No access key: every letter of "Find" is taken by a menu or a page,
    // and Ctrl+F reaches the field.
    auto *label = new QLabel(QStringLiteral("Find:"), this);
    fField = new QLineEdit(this);
    fField->setObjectName(QStringLiteral("EditSearch"));
    fField->setPlaceholderText(QStringLiteral("Words or \"a phrase\" in any text of a day"));
    fField->setClearButtonEnabled(true);
    label->setBuddy(fField);
    fCount = new QLabel(this);
    fCount->setObjectName(QStringLiteral("LabelSearchCount"));
    fCount->setMinimumWidth(fCount->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000 found")));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("ButtonCloseSearch"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close the search (Esc)"));
    close->setAccessibleName(QStringLiteral("Close the search"));
    row->addWidget(label);
    row->addWidget(fField, 1);
    row->addWidget(fCount);
    row->addWidget(close);
    layout->addLayout(row);

    fModel = new TSearchResultsModel(this);
    fList = new QTreeView(this);
    fList->setObjectName(QStringLiteral("ListViewSearchResults"));
    fList->setModel(fModel);
    fList->setItemDelegateForColumn(TSearchResultsModel::kTextColumn, new TSnippetDelegate(fList));
    // A long list is laid out from one row's height, never row by row.
    fList->setUniformRowHeights(true);
    fList->setRootIsDecorated(false);
    fList->setItemsExpandable(false);
    fList->setAllColumnsShowFocus(true);
    fList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fList->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = fList->header();
    header->setStretchLastSection(true);
    header->setSectionsClickable(false);
    const QFontMetrics metrics(fList->font());
    // The widest date of a year holds the widest weekday with the widest month.
    int dateWidth = 0;
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
        dateWidth = std::max(dateWidth, metrics.horizontalAdvance(LongDateText(day)));
    header->resizeSection(TSearchResultsModel::kDateColumn, dateWidth + 16);
    header->resizeSection(
        TSearchResultsModel::kWhereColumn,
        metrics.horizontalAdvance(QStringLiteral("Shopping %1 Market: Shopping list")
                                      .arg(QLocale().toString(QTime(22, 22), ShortTimeFormat()))) +
            16);
    const auto heightFor = [&](int aRows) {
        return header->sizeHint().height() + aRows * (metrics.height() + 4) + 2 * fList->frameWidth();
    };
    fFewestRowsHeight = heightFor(kFewestRowsShown);
    fList->setFixedHeight(fFewestRowsHeight);
    layout->addWidget(fList);

    fTypingPause = new QTimer(this);
    fTypingPause->setSingleShot(true);
    fTypingPause->setInterval(kTypingPause);
    connect(fTypingPause, &QTimer::timeout, this, [this] { Search(); });
    fListing = new QTimer(this);
    fListing->setInterval(0);
    connect(fListing, &QTimer::timeout, this, [this] {
        if (!fModel->ListMore(kHitsWhenIdle))
            fListing->stop();
        ShowCount();
    });
    connect(fField, &QLineEdit::textChanged, this, [this] { fTypingPause->start(); });
    connect(fList, &QTreeView::clicked, this, [this](const QModelIndex &aIndex) { ShowRow(aIndex.row()); });
    connect(close, &QToolButton::clicked, this, [this] { Close(); });
    auto *escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { Close(); });
    fField->installEventFilter(this);
    fList->installEventFilter(this);
}

void TSearchBar::Open() {
    if (fWindow != window()) {
        if (fWindow)
            fWindow->removeEventFilter(this);
        fWindow = window();
        fWindow->installEventFilter(this);
    }
    FitListToWindow();
    show();
    fField->setFocus(Qt::ShortcutFocusReason);
    fField->selectAll();
    fTypingPause->stop();
    Search();
}

void TSearchBar::FitListToWindow() {
    fList->setFixedHeight(std::max(fFewestRowsHeight, fWindow->height() / kWindowHeightPerListHeight));
}

void TSearchBar::Close() {
    fTypingPause->stop();
    fListing->stop();
    hide();
}

void TSearchBar::SearchNow() {
    if (fTypingPause->isActive()) {
        fTypingPause->stop();
        Search();
    }
}

void TSearchBar::Search() {
    fModel->SetResults(fSearch(fField->text(), kHitsListedAtOnce));
    if (fModel->Results().Complete())
        fListing->stop();
    else
        fListing->start();
    ShowCount();
}

void TSearchBar::ShowCount() {
    fCount->setText(countText(*fModel));
}

void TSearchBar::ShowRow(int aRow) {
    if (aRow < 0 || aRow >= fModel->rowCount())
        return;
    const QModelIndex index = fModel->index(aRow, 0);
    fList->setCurrentIndex(index);
    fList->scrollTo(index);
    // Copies: showing the day may search again.
    const TSearchResults &results = fModel->Results();
    const TSearchHit hit = results.hits[size_t(aRow)];
    const std::shared_ptr<const TFoldedDay> day = results.days[hit.day];
    const TSearchQuery query = results.query;
    fShow(*day, hit.text, query);
}

void TSearchBar::ListAll() {
    fModel->ListAll();
    fListing->stop();
    ShowCount();
}

void TSearchBar::ShowNext() {
    ShowStep(1);
}

void TSearchBar::ShowPrevious() {
    ShowStep(-1);
}

void TSearchBar::ShowStep(int aStep) {
    SearchNow();
    ListAll();
    const int rows = fModel->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = fList->currentIndex();
    ShowRow(current.isValid() ? (current.row() + aStep % rows + rows) % rows : (aStep > 0 ? 0 : rows - 1));
}

void TSearchBar::MoveCurrentRow(int aBy) {
    SearchNow();
    const int rows = fModel->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = fList->currentIndex();
    const int row =
        current.isValid() ? std::clamp(current.row() + aBy, 0, rows - 1) : (aBy > 0 ? 0 : rows - 1);
    const QModelIndex index = fModel->index(row, 0);
    fList->setCurrentIndex(index);
    fList->scrollTo(index);
}

bool TSearchBar::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == fWindow && aEvent->type() == QEvent::Resize)
        FitListToWindow();
    if ((aWatched != fField && aWatched != fList) || aEvent->type() != QEvent::KeyPress)
        return QWidget::eventFilter(aWatched, aEvent);
    const auto &key = static_cast<const QKeyEvent &>(*aEvent);
    if (isEnter(key) && key.modifiers() == Qt::NoModifier) {
        SearchNow();
        const QModelIndex current = fList->currentIndex();
        ShowRow(current.isValid() ? current.row() : 0);
        return true;
    }
    if (aWatched == fField && (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up)) {
        MoveCurrentRow(key.key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

} // namespace maplewick
