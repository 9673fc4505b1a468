#include "backups/MergeForm.h"

#include "backups/DayPane.h"
#include "common/ApplicationTitle.h"
#include "common/DateTexts.h"
#include "common/ErrorHandler.h"
#include "model/DateTimeConv.h"
#include "model/DayCopy.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace maplewick {
namespace {

constexpr int kRowRole = Qt::UserRole;

QString daysText(qsizetype aCount) {
    return aCount == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(aCount);
}

QString conflictsText(int aCount) {
    return aCount == 1 ? QStringLiteral("1 conflict") : QStringLiteral("%1 conflicts").arg(aCount);
}

QString sideText(TMergeSide aSide) {
    switch (aSide) {
    case TMergeSide::Ours:
        return QStringLiteral("this machine's");
    case TMergeSide::Theirs:
        return QStringLiteral("the other's");
    case TMergeSide::Both:
        break;
    }
    return QStringLiteral("both");
}

double keyOf(TDateTime aDate) {
    return std::trunc(aDate);
}

// A diary holding a copy of aDay, or no day.
std::unique_ptr<TDiary> diaryOfDay(const TDay *aDay) {
    auto diary = std::make_unique<TDiary>();
    if (aDay)
        diary->fDB.push_back(std::make_unique<TDay>(CopyOfDay(*aDay)));
    return diary;
}

} // namespace

TMergeForm::TMergeForm(const TDiary &aOurs, const TOtherDiary &aOther, QWidget *aParent)
    : QDialog(aParent), fOurs(aOurs), fOther(aOther), fOursDays(DaysByDate(aOurs.fDB)),
      fTheirsDays(DaysByDate(aOther.diary->fDB)) {
    setObjectName(QStringLiteral("FormMerge"));
    setWindowTitle(QStringLiteral("Merge Diaries"));
    if (fOther.base)
        fBaseDays.emplace(DaysByDate(fOther.base->diary->fDB));
    for (const TMergeConflict &conflict : fOther.preview.conflicts)
        ++fConflictCounts[keyOf(conflict.date)];
    BuildControls();
    FillList();
}

TMergeForm::~TMergeForm() = default;

void TMergeForm::BuildControls() {
    LabelMergeBase = new QLabel(this);
    LabelMergeBase->setObjectName(QStringLiteral("LabelMergeBase"));
    LabelMergeBase->setWordWrap(true);
    const QString other = QFileInfo(fOther.fileName).fileName();
    if (!fOther.base)
        LabelMergeBase->setText(
            QStringLiteral("Merging %1 into the open diary. No earlier version of both was found, so each "
                           "day they hold differently is a conflict (a day only one of them holds is kept).")
                .arg(other));
    else if (fOther.baseFileName.isEmpty())
        LabelMergeBase->setText(
            QStringLiteral("Merging %1 into the open diary, against the diary as this window read it.")
                .arg(other));
    else
        LabelMergeBase->setText(QStringLiteral("Merging %1 into the open diary, against the backup %2, the "
                                               "newest version that both have grown from.")
                                    .arg(other, QFileInfo(fOther.baseFileName).fileName()));

    ListViewMergeDays = new QTreeWidget(this);
    ListViewMergeDays->setObjectName(QStringLiteral("ListViewMergeDays"));
    ListViewMergeDays->setHeaderLabels({QStringLiteral("Day"), QStringLiteral("Merged as")});
    ListViewMergeDays->setRootIsDecorated(false);
    ListViewMergeDays->setUniformRowHeights(true);
    ListViewMergeDays->setAllColumnsShowFocus(true);
    ListViewMergeDays->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewMergeDays->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(ListViewMergeDays, &QTreeWidget::currentItemChanged, this,
            [this] { RunGuarded(this, kApplicationTitle, [this] { ShowDay(); }); });

    LabelMergeDay = new QLabel(this);
    LabelMergeDay->setObjectName(QStringLiteral("LabelMergeDay"));
    LabelMergeDay->setWordWrap(true);

    auto *days = new QSplitter(Qt::Horizontal, this);
    days->addWidget(
        MakeDayPane(this, "TextBrowserOursDay", QStringLiteral("On this machine:"), TextBrowserOursDay));
    days->addWidget(MakeDayPane(this, "TextBrowserTheirsDay", QStringLiteral("In the other diary:"),
                                TextBrowserTheirsDay));
    days->addWidget(
        MakeDayPane(this, "TextBrowserMergedDay", QStringLiteral("Merged:"), TextBrowserMergedDay));
    for (int pane = 0; pane < 3; ++pane)
        days->setStretchFactor(pane, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Keep for this day:"), this));
    fChoiceGroup = new QButtonGroup(this);
    const auto radio = [&](const char *aName, const QString &aText, TMergeSide aSide) {
        auto *button = new QRadioButton(aText, this);
        button->setObjectName(QString::fromLatin1(aName));
        fChoiceGroup->addButton(button, int(aSide));
        choices->addWidget(button);
        return button;
    };
    RadioMergeOurs = radio("RadioMergeOurs", QStringLiteral("&This machine's"), TMergeSide::Ours);
    RadioMergeTheirs = radio("RadioMergeTheirs", QStringLiteral("The &other's"), TMergeSide::Theirs);
    RadioMergeBoth =
        radio("RadioMergeBoth", QStringLiteral("&Both (texts joined by a line)"), TMergeSide::Both);
    choices->addStretch(1);
    connect(fChoiceGroup, &QButtonGroup::idClicked, this, [this](int aId) {
        RunGuarded(this, kApplicationTitle, [this, aId] { ChoiceMade(TMergeSide(aId)); });
    });

    LabelMergeSummary = new QLabel(this);
    LabelMergeSummary->setObjectName(QStringLiteral("LabelMergeSummary"));
    LabelMergeSummary->setWordWrap(true);

    ButtonMerge = new QPushButton(QStringLiteral("&Merge"), this);
    ButtonMerge->setObjectName(QStringLiteral("ButtonMerge"));
    connect(ButtonMerge, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelMergeSummary, 1);
    buttons->addWidget(ButtonMerge);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMergeBase);
    layout->addWidget(ListViewMergeDays, 1);
    layout->addWidget(LabelMergeDay);
    layout->addWidget(days, 3);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    resize(1200, 760);
}

void TMergeForm::FillList() {
    const auto &merged = fOther.preview.days;
    QTreeWidgetItem *first = nullptr;
    for (size_t row = 0; row < merged.size(); ++row) {
        auto *item = new QTreeWidgetItem(ListViewMergeDays);
        item->setText(0, LongDateText(ToQDate(merged[row].date)));
        item->setText(1, MergedText(row));
        item->setData(0, kRowRole, qulonglong(row));
        // The first day to look at is the first with conflicts.
        if (!first ||
            (merged[row].kind == TDayMergeKind::Conflicts &&
             merged[size_t(first->data(0, kRowRole).toULongLong())].kind != TDayMergeKind::Conflicts))
            first = item;
    }
    const qsizetype conflicted = qsizetype(fConflictCounts.size());
    const qsizetype clean = qsizetype(merged.size()) - conflicted;
    if (merged.empty())
        LabelMergeSummary->setText(
            QStringLiteral("The two diaries hold the same days: there is nothing to merge."));
    else if (conflicted == 0)
        LabelMergeSummary->setText(
            QStringLiteral("%1 merged without a conflict.").arg(daysText(qsizetype(merged.size()))));
    else
        LabelMergeSummary->setText(
            QStringLiteral("%1 merged without a conflict, %2 with conflicts: choose for "
                           "each what to keep (both, until you choose).")
                .arg(daysText(clean), daysText(conflicted)));
    if (first)
        ListViewMergeDays->setCurrentItem(first);
    else
        ShowDay();
}

QString TMergeForm::MergedText(size_t aRow) const {
    const TMergedDay &day = fOther.preview.days[aRow];
    switch (day.kind) {
    case TDayMergeKind::Ours:
        return day.removed ? QStringLiteral("deleted, as on this machine") : QStringLiteral("this machine's");
    case TDayMergeKind::Theirs:
        return day.removed ? QStringLiteral("deleted, as in the other diary") : QStringLiteral("the other's");
    case TDayMergeKind::Combined:
        return QStringLiteral("parts of both");
    case TDayMergeKind::Conflicts:
        break;
    }
    const double key = keyOf(day.date);
    return QStringLiteral("%1: %2").arg(conflictsText(fConflictCounts.at(key)), sideText(ChoiceOf(key)));
}

TMergeSide TMergeForm::ChoiceOf(double aKey) const {
    const auto found = fChoices.find(aKey);
    return found == fChoices.end() ? TMergeSide::Both : found->second;
}

const TMergedDay *TMergeForm::ChosenDay() const {
    const QTreeWidgetItem *item = ListViewMergeDays->currentItem();
    return item ? &fOther.preview.days[size_t(item->data(0, kRowRole).toULongLong())] : nullptr;
}

void TMergeForm::ChoiceMade(TMergeSide aSide) {
    const TMergedDay *day = ChosenDay();
    if (!day || day->kind != TDayMergeKind::Conflicts)
        return;
    fChoices[keyOf(day->date)] = aSide;
    QTreeWidgetItem *item = ListViewMergeDays->currentItem();
    item->setText(1, MergedText(size_t(item->data(0, kRowRole).toULongLong())));
    ShowDay();
}

void TMergeForm::ShowDay() {
    const TMergedDay *day = ChosenDay();
    const bool conflicted = day && day->kind == TDayMergeKind::Conflicts;
    for (QAbstractButton *button : fChoiceGroup->buttons())
        button->setEnabled(conflicted);
    if (!day) {
        LabelMergeDay->clear();
        for (QTextBrowser *pane : {TextBrowserOursDay, TextBrowserTheirsDay, TextBrowserMergedDay})
            pane->clear();
        return;
    }
    const double key = keyOf(day->date);
    const QDate date = ToQDate(day->date);
    const TDay *ours = fOursDays.Find(key);
    const TDay *theirs = fTheirsDays.Find(key);
    const QStringList differing = DifferingDayParts(date, ours, theirs);
    if (conflicted) {
        const TMergeSide side = ChoiceOf(key);
        fChoiceGroup->button(int(side))->setChecked(true);
    } else {
        // No choice to show: none of the three is checked.
        fChoiceGroup->setExclusive(false);
        for (QAbstractButton *button : fChoiceGroup->buttons())
            button->setChecked(false);
        fChoiceGroup->setExclusive(true);
    }
    LabelMergeDay->setText(
        conflicted
            ? QStringLiteral("%1: both machines changed this day differently (%2). They differ in: %3.")
                  .arg(LongDateText(date), conflictsText(fConflictCounts.at(key)),
                       differing.join(QStringLiteral(", ")))
            : QStringLiteral("%1: merged without a conflict (%2).")
                  .arg(
                      LongDateText(date),
                      MergedText(size_t(ListViewMergeDays->currentItem()->data(0, kRowRole).toULongLong()))));

    // The day merged alone, with this day's choice: the same as it comes
    // out of the whole merge, since days are merged one by one.
    const auto base = fBaseDays ? diaryOfDay(fBaseDays->Find(key)) : nullptr;
    const auto oursAlone = diaryOfDay(ours);
    const auto theirsAlone = diaryOfDay(theirs);
    const TMergeSide side = ChoiceOf(key);
    auto merged = MergeDiaries(base.get(), *oursAlone, *theirsAlone,
                               [side](const TMergeConflict &) { return std::optional<TMergeSide>(side); });
    fMergedDay = std::make_unique<TDiary>(std::move(merged.merged));
    const TDay *mergedDay = fMergedDay->fDB.empty() ? nullptr : fMergedDay->fDB.front().get();

    auto oursDocument = DayPaneDocument(ours, differing,
                                        QStringLiteral("This machine's diary holds no entry "
                                                       "for this day."));
    auto theirsDocument =
        DayPaneDocument(theirs, differing, QStringLiteral("The other diary holds no entry for this day."));
    auto mergedDocument = DayPaneDocument(mergedDay, {},
                                          QStringLiteral("The merged diary holds no entry for "
                                                         "this day."));
    TextBrowserOursDay->setDocument(oursDocument.get());
    TextBrowserTheirsDay->setDocument(theirsDocument.get());
    TextBrowserMergedDay->setDocument(mergedDocument.get());
    fOursDocument = std::move(oursDocument);
    fTheirsDocument = std::move(theirsDocument);
    fMergedDocument = std::move(mergedDocument);
}

TMergeOutcome<TDiary> TMergeForm::Merged() const {
    return MergeDiaries(fOther.base ? fOther.base->diary : nullptr, fOurs, *fOther.diary,
                        [this](const TMergeConflict &aConflict) {
                            return std::optional<TMergeSide>(ChoiceOf(keyOf(aConflict.date)));
                        });
}

} // namespace maplewick
