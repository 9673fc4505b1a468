#include "app/lists/ListPageBase.h"

#include "common/KeyFilters.h"
#include "model/DateTimeConv.h"
#include "utils/mwNumberTexts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace maplewick {
namespace {

constexpr int kIDRole = Qt::UserRole;
// Every list starts with the from and the to time.
constexpr int kTimeColumns = 2;

QString text(const char *aText) {
    return QString::fromUtf8(aText);
}

QLabel *buddyLabel(const char *aCaption, QWidget *aBuddy) {
    auto *label = new QLabel(text(aCaption));
    label->setBuddy(aBuddy);
    return label;
}

QTimeEdit *timePicker(const char *aName) {
    auto *picker = new QTimeEdit;
    picker->setObjectName(text(aName));
    picker->setDisplayFormat(LongTimeFormat());
    return picker;
}

// The width a time column needs for the longest time texts of the locale.
int timeTextWidth(const QTreeWidget &aList) {
    const double secondBeforeNoon = 0.5 - 1.0 / 86400;
    const double secondBeforeMidnight = 1.0 - 1.0 / 86400;
    const QFontMetrics metrics(aList.font());
    const int textWidth = std::max(metrics.horizontalAdvance(TimeToStr(secondBeforeNoon)),
                                   metrics.horizontalAdvance(TimeToStr(secondBeforeMidnight)));
    return textWidth + 2 * aList.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &aList) + 8;
}

// Columns keep at least their documented width; the header has only one
// minimum for all sections, so the wider ones are held here.
void keepMinimumWidths(QTreeWidget *aList, std::span<const TListColumn> aColumns) {
    QHeaderView *header = aList->header();
    QObject::connect(header, &QHeaderView::sectionResized, header,
                     [header, aColumns](int aIndex, int, int aNewSize) {
                         if (aIndex >= 0 && aIndex < static_cast<int>(aColumns.size()) &&
                             aNewSize < aColumns[aIndex].width)
                             header->resizeSection(aIndex, aColumns[aIndex].width);
                     });
}

} // namespace

TListPageBase::TListPageBase(TPageHost &aHost, const TListPageLayout &aLayout, QWidget *aParent)
    : QWidget(aParent), fHost(aHost) {
    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(BuildListSide(aLayout), 0);
    topLayout->addWidget(BuildEditSide(aLayout), 1);

    fSplitter = new QSplitter(Qt::Vertical);
    fSplitter->setChildrenCollapsible(false);
    fSplitter->addWidget(top);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(fSplitter);

    // The state of a list without a current entry, set before the host
    // connects the change events.
    EnableEditControls(false);
    fTextEdit->installEventFilter(this);
    // The program's own changes (refilling, selecting the current row) run
    // under the busy flag; only the user's reach the page.
    connect(fList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!fHost.Busy())
            SelectionChanged();
    });
    if (fAmountEdit) {
        InstallKeyFilter(fAmountEdit, TKeyFilter::Decimal, kApplicationTitle);
        fAmountEdit->installEventFilter(this);
        // Enter takes the amount into the day, as leaving the field does.
        connect(fAmountEdit, &QLineEdit::returnPressed, this, [this] {
            RunGuarded(this, kApplicationTitle, [this] { fHost.CatchEmptyNumberFieldsOnExit(fAmountEdit); });
        });
    }
}

void TListPageBase::ConnectHandlers(const THandlers &aHandlers) {
    connect(fFromPicker, &QTimeEdit::timeChanged, this, aHandlers.fieldsChanged);
    connect(fToPicker, &QTimeEdit::timeChanged, this, aHandlers.fieldsChanged);
    connect(fTitleEdit, &QLineEdit::textChanged, this, aHandlers.fieldsChanged);
    if (fAmountEdit)
        connect(fAmountEdit, &QLineEdit::textChanged, this, aHandlers.fieldsChanged);
    connect(fAddButton, &QPushButton::clicked, this, aHandlers.addClick);
    connect(fDeleteButton, &QPushButton::clicked, this, aHandlers.deleteClick);
    // A click makes a row's entry current; so does a selection moved by the
    // keyboard (SelectionChanged), so the row selected is always the entry
    // shown, the one "Delete" removes.
    connect(fList, &QTreeWidget::itemClicked, this, aHandlers.listClick);
}

void TListPageBase::ConnectOwnHandlers() {
    ConnectHandlers({[this] { FieldsChanged(); }, [this] { AddClick(); }, [this] { DeleteClick(); },
                     [this] { ListClick(); }});
}

QWidget *TListPageBase::BuildListSide(const TListPageLayout &aLayout) {
    fList = new QTreeWidget;
    fList->setObjectName(text(aLayout.list));
    fList->setRootIsDecorated(false);
    fList->setItemsExpandable(false);
    fList->setUniformRowHeights(true);
    fList->setAllColumnsShowFocus(true);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fList->setSortingEnabled(false);
    fList->setColumnCount(static_cast<int>(aLayout.columns.size()));
    QStringList headers;
    for (const TListColumn &column : aLayout.columns)
        headers << text(column.caption);
    fList->setHeaderLabels(headers);
    QHeaderView *header = fList->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    // The documented widths are the least; a wider font or a longer time
    // format (with AM/PM) widens a column so its texts are not cut off.
    const int timeWidth = timeTextWidth(*fList);
    int listWidth = 0;
    for (int i = 0; i < static_cast<int>(aLayout.columns.size()); ++i) {
        const int width = std::max(
            {aLayout.columns[i].width, header->sectionSizeHint(i), i < kTimeColumns ? timeWidth : 0});
        header->resizeSection(i, width);
        listWidth += width;
    }
    keepMinimumWidths(fList, aLayout.columns);
    fList->setMinimumWidth(listWidth + 2 * fList->frameWidth() + 20);

    fAddButton = new QPushButton(QStringLiteral("Add"));
    fAddButton->setObjectName(text(aLayout.addButton));
    fDeleteButton = new QPushButton(QStringLiteral("Delete"));
    fDeleteButton->setObjectName(text(aLayout.deleteButton));

    auto *side = new QWidget;
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fList, 1);
    if (aLayout.totalLabel) {
        fTotalLabel = new QLabel(QStringLiteral("0"));
        fTotalLabel->setObjectName(text(aLayout.totalLabel));
        QFont font = fTotalLabel->font();
        font.setBold(true);
        fTotalLabel->setFont(font);
        QPalette palette = fTotalLabel->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        fTotalLabel->setPalette(palette);
        auto *totalRow = new QHBoxLayout;
        totalRow->addWidget(new QLabel(text(aLayout.totalCaption)));
        totalRow->addWidget(fTotalLabel);
        totalRow->addStretch(1);
        layout->addLayout(totalRow);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(fAddButton);
    buttons->addWidget(fDeleteButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return side;
}

QWidget *TListPageBase::BuildEditSide(const TListPageLayout &aLayout) {
    fFromPicker = timePicker(aLayout.fromPicker);
    fToPicker = timePicker(aLayout.toPicker);
    fTitleEdit = new QLineEdit;
    fTitleEdit->setObjectName(text(aLayout.titleEdit));
    fTextEdit = new QPlainTextEdit;
    fTextEdit->setObjectName(text(aLayout.textEdit));
    fTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next control, as in the day's texts.
    fTextEdit->setTabChangesFocus(true);

    auto *side = new QWidget;
    auto *grid = new QGridLayout(side);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    grid->addWidget(buddyLabel("From:", fFromPicker), row, 0);
    grid->addWidget(fFromPicker, row++, 1, Qt::AlignLeft);
    grid->addWidget(buddyLabel("To:", fToPicker), row, 0);
    grid->addWidget(fToPicker, row++, 1, Qt::AlignLeft);
    grid->addWidget(buddyLabel(aLayout.titleCaption, fTitleEdit), row, 0);
    grid->addWidget(fTitleEdit, row++, 1);
    if (aLayout.amountEdit) {
        fAmountEdit = new QLineEdit(QStringLiteral("0"));
        fAmountEdit->setObjectName(text(aLayout.amountEdit));
        grid->addWidget(buddyLabel(aLayout.amountCaption, fAmountEdit), row, 0);
        grid->addWidget(fAmountEdit, row++, 1, Qt::AlignLeft);
    }
    grid->addWidget(buddyLabel(aLayout.textCaption, fTextEdit), row++, 0, 1, 2);
    grid->addWidget(fTextEdit, row, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return side;
}

void TListPageBase::AddBelow(QWidget *aWidget) {
    fSplitter->addWidget(aWidget);
}

bool TListPageBase::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == fTextEdit && aEvent->type() == QEvent::KeyRelease) {
        RunGuarded(this, kApplicationTitle, [this] { fHost.RichEditKeyUp(fTextEdit); });
    } else if (aWatched == fAmountEdit && aEvent->type() == QEvent::FocusOut) {
        // Focus that goes to another window (a message box, or the window
        // closing) or to a popup has not left the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(aEvent)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunGuarded(this, kApplicationTitle, [this] { fHost.CatchEmptyNumberFieldsOnExit(fAmountEdit); });
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TListPageBase::ClearRows() {
    fList->clear();
}

void TListPageBase::AppendRow(qint64 aID, const QStringList &aTexts) {
    auto *item = new QTreeWidgetItem(fList, aTexts);
    item->setData(0, kIDRole, aID);
}

bool TListPageBase::SelectRow(qint64 aID) {
    for (int i = 0; i < fList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = fList->topLevelItem(i);
        if (item->data(0, kIDRole).toLongLong() == aID) {
            fList->setCurrentItem(item);
            fList->scrollToItem(item);
            return true;
        }
    }
    return false;
}

void TListPageBase::SelectFirstRow() {
    if (QTreeWidgetItem *first = fList->topLevelItem(0))
        fList->setCurrentItem(first);
}

std::optional<qint64> TListPageBase::SelectedID() const {
    const QList<QTreeWidgetItem *> selected = fList->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front()->data(0, kIDRole).toLongLong();
}

void TListPageBase::ShowTimes(const QTime &aFrom, const QTime &aTo) {
    fFromPicker->setTime(aFrom);
    fToPicker->setTime(aTo);
}

void TListPageBase::EnableEditControls(bool aEnabled) {
    for (QWidget *control : {static_cast<QWidget *>(fFromPicker), static_cast<QWidget *>(fToPicker),
                             static_cast<QWidget *>(fTitleEdit), static_cast<QWidget *>(fTextEdit),
                             static_cast<QWidget *>(fDeleteButton), static_cast<QWidget *>(fAmountEdit)})
        if (control)
            control->setEnabled(aEnabled);
    if (aEnabled)
        return;
    const QTime now = ToQTime(Now());
    ShowTimes(now, now);
    fTitleEdit->clear();
    fTextEdit->clear();
    if (fAmountEdit)
        fAmountEdit->setText(QStringLiteral("0"));
}

} // namespace maplewick
