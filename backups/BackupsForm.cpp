#include "backups/BackupsForm.h"

#include "backups/BackupScanner.h"
#include "backups/DayComparison.h"
#include "backups/DayRestore.h"
#include "calendar/DayMarks.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"
#include "exchange/DaysTextDocument.h"
#include "model/DateTimeConv.h"
#include "utils/mwDateUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace maplewick {
namespace {

enum TColumn { kDate, kSize, kFilledDays, kLastFilledDay, kState };

const QString kReading = QStringLiteral("reading...");

// How large a picture is shown in the two day panes.
constexpr QSize kPaneBox(360, 270);

QString dateText(QDate aDate) {
    return TMWDateUtils::ToYearMonthDayWeekdayStr(FromQDate(aDate));
}

QString daysText(size_t aCount) {
    return aCount == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(aCount);
}

std::unique_ptr<QTextDocument> dayDocument(const TDay *aDay, const QStringList &aHighlighted,
                                           const QString &aMissing) {
    auto document = std::make_unique<QTextDocument>();
    if (!aDay) {
        document->setPlainText(aMissing);
        return document;
    }
    TTextDocumentLook look;
    look.pictureBox = kPaneBox;
    look.highlighted = QSet<QString>(aHighlighted.begin(), aHighlighted.end());
    const TDocDay day = DescribeDay(*aDay);
    if (day.parts.empty())
        document->setPlainText(QStringLiteral("The entry of this day is empty."));
    else
        AppendDocDay(*document, day, look);
    return document;
}

} // namespace

TBackupsForm::TBackupsForm(const TDiary &aOpenDiary, const QString &aDiaryFileName, QDate aShown,
                           TBackupsActions aActions, TMarkedCalendar::TTodaySource aToday, QWidget *aParent)
    : QDialog(aParent), fOpenDiary(aOpenDiary), fDiaryFileName(aDiaryFileName),
      fActions(std::move(aActions)) {
    setObjectName(QStringLiteral("FormBackups"));
    setWindowTitle(QStringLiteral("Backups of ") + QFileInfo(aDiaryFileName).fileName());
    BuildControls(aShown, std::move(aToday));
    FillList();
    ShowComparison();
}

TBackupsForm::~TBackupsForm() = default;

void TBackupsForm::BuildControls(QDate aShown, TMarkedCalendar::TTodaySource aToday) {
    ListViewBackups = new QTreeWidget(this);
    ListViewBackups->setObjectName(QStringLiteral("ListViewBackups"));
    ListViewBackups->setRootIsDecorated(false);
    ListViewBackups->setUniformRowHeights(true);
    ListViewBackups->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Size"),
                                      QStringLiteral("Filled days"), QStringLiteral("Last filled day"),
                                      QStringLiteral("State")});
    ListViewBackups->header()->setStretchLastSection(true);
    for (int column : {kDate, kSize, kFilledDays, kLastFilledDay})
        ListViewBackups->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(ListViewBackups, &QTreeWidget::itemSelectionChanged, this,
            [this] { RunGuarded(this, kApplicationTitle, [this] { BackupChosen(); }); });

    LabelBackup = new QLabel(this);
    LabelBackup->setObjectName(QStringLiteral("LabelBackup"));
    LabelBackup->setWordWrap(true);

    CalendarBackup = new TMarkedCalendar(
        [this](QDate aFirst, QDate aLast) {
            return fBackup ? DayMarksBetween(fBackup->fDB, aFirst, aLast) : TDayMarks{};
        },
        std::move(aToday), this);
    CalendarBackup->setObjectName(QStringLiteral("CalendarBackup"));
    CalendarBackup->setSelectedDate(aShown);
    connect(CalendarBackup, &QCalendarWidget::selectionChanged, this,
            [this] { RunGuarded(this, kApplicationTitle, [this] { ShowComparison(); }); });

    const auto pane = [this](const char *aName, const QString &aTitle, QTextBrowser *&aBrowser) {
        auto *box = new QWidget(this);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(aTitle, box));
        aBrowser = new QTextBrowser(box);
        aBrowser->setObjectName(QString::fromLatin1(aName));
        aBrowser->setOpenLinks(false);
        layout->addWidget(aBrowser);
        return box;
    };
    auto *days = new QSplitter(Qt::Horizontal, this);
    days->addWidget(pane("TextBrowserBackupDay", QStringLiteral("In the backup:"), TextBrowserBackupDay));
    days->addWidget(pane("TextBrowserDiaryDay", QStringLiteral("In the open diary:"), TextBrowserDiaryDay));

    LabelComparison = new QLabel(this);
    LabelComparison->setObjectName(QStringLiteral("LabelComparison"));
    LabelComparison->setWordWrap(true);

    ButtonRestoreDay = new QPushButton(QStringLiteral("Restore this &day"), this);
    ButtonRestoreDay->setObjectName(QStringLiteral("ButtonRestoreDay"));
    ButtonRestoreDay->setAutoDefault(false);
    connect(ButtonRestoreDay, &QPushButton::clicked, this,
            [this] { RunGuarded(this, kApplicationTitle, [this] { RestoreDayClicked(); }); });
    ButtonRestoreDiary = new QPushButton(QStringLiteral("Restore the &whole diary..."), this);
    ButtonRestoreDiary->setObjectName(QStringLiteral("ButtonRestoreDiary"));
    ButtonRestoreDiary->setAutoDefault(false);
    connect(ButtonRestoreDiary, &QPushButton::clicked, this,
            [this] { RunGuarded(this, kApplicationTitle, [this] { RestoreDiaryClicked(); }); });
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonRestoreDay);
    buttons->addWidget(ButtonRestoreDiary);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *look = new QGridLayout;
    look->addWidget(CalendarBackup, 0, 0, Qt::AlignTop);
    look->addWidget(days, 0, 1);
    look->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Every save keeps the file as it was before in a dated backup "
                                  "beside it. Choose one to look into it:"),
                   this));
    layout->addWidget(ListViewBackups, 1);
    layout->addWidget(LabelBackup);
    layout->addLayout(look, 3);
    layout->addWidget(LabelComparison);
    layout->addLayout(buttons);
    resize(960, 700);
}

void TBackupsForm::FillList() {
    fBackups = FindBackups(fDiaryFileName);
    fSummarised.assign(fBackups.size(), false);
    QList<QTreeWidgetItem *> items;
    QStringList files;
    for (const TBackupFile &backup : fBackups) {
        items << new QTreeWidgetItem(
            {dateText(backup.date), QLocale().formattedDataSize(backup.size), kReading, kReading, kReading});
        items.back()->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
        items.back()->setTextAlignment(kFilledDays, Qt::AlignRight | Qt::AlignVCenter);
        files << backup.fileName;
    }
    ListViewBackups->addTopLevelItems(items);
    LabelBackup->setText(fBackups.empty() ? QStringLiteral("There are no backups of this diary yet.")
                                          : QStringLiteral("Choose a backup above."));
    // The figures come from a thread; each arrives through the event loop.
    fScanner =
        std::make_unique<TBackupScanner>(files, [this](qsizetype aIndex, const TBackupSummary &aSummary) {
            QMetaObject::invokeMethod(
                this, [this, aIndex, aSummary] { ShowSummary(int(aIndex), aSummary); }, Qt::QueuedConnection);
        });
}

void TBackupsForm::WaitForSummaries() {
    fScanner->Wait();
    QCoreApplication::sendPostedEvents(this);
}

void TBackupsForm::ShowSummary(int aRow, const TBackupSummary &aSummary) {
    QTreeWidgetItem *item = ListViewBackups->topLevelItem(aRow);
    if (!item || fSummarised[size_t(aRow)])
        return;
    fSummarised[size_t(aRow)] = true;
    item->setText(kFilledDays, QString::number(aSummary.filledDays));
    item->setText(kLastFilledDay, aSummary.lastFilledDay.isNull() ? QStringLiteral("none")
                                                                  : dateText(aSummary.lastFilledDay));
    item->setText(kState, aSummary.readable ? QStringLiteral("can be read")
                                            : QStringLiteral("damaged (%1)").arg(aSummary.problem));
}

void TBackupsForm::BackupChosen() {
    const QList<QTreeWidgetItem *> selected = ListViewBackups->selectedItems();
    const int row = selected.isEmpty() ? -1 : ListViewBackups->indexOfTopLevelItem(selected.first());
    if (row == fBackupRow)
        return;
    fBackupRow = row;
    fBackup.reset();
    if (row >= 0) {
        const TWaitCursor cursor;
        fBackup = std::make_unique<TDiary>();
        fBackupComplete = ReadBackup(fBackups[size_t(row)].fileName, *fBackup, fBackupProblem);
        ShowSummary(row, SummariseDiary(*fBackup, fBackupComplete, fBackupProblem));
        const QString name = QFileInfo(fBackups[size_t(row)].fileName).fileName();
        LabelBackup->setText(
            fBackupComplete
                ? QStringLiteral("The backup %1 holds %2.").arg(name, daysText(fBackup->fDB.size()))
                : QStringLiteral("The backup %1 is damaged (%2): only the %3 before the damage can be "
                                 "looked into, and it cannot be restored as a whole.")
                      .arg(name, fBackupProblem, daysText(fBackup->fDB.size())));
    }
    CalendarBackup->RefreshMarks();
    ShowComparison();
}

const TDay *TBackupsForm::BackupDay() const {
    return fBackup ? DayOfDate(fBackup->fDB, CalendarBackup->selectedDate()) : nullptr;
}

void TBackupsForm::ShowComparison() {
    const QDate date = CalendarBackup->selectedDate();
    const TDay *inBackup = BackupDay();
    const TDay *inDiary = DayOfDate(fOpenDiary.fDB, date);
    QStringList differing;
    if (fBackup) {
        const std::optional<TDocDay> backupDoc =
            inBackup ? std::optional(DescribeDay(*inBackup)) : std::nullopt;
        const std::optional<TDocDay> diaryDoc = inDiary ? std::optional(DescribeDay(*inDiary)) : std::nullopt;
        differing = DifferingParts(backupDoc ? &*backupDoc : nullptr, diaryDoc ? &*diaryDoc : nullptr);
    }
    auto backupDocument =
        fBackup ? dayDocument(inBackup, differing, QStringLiteral("The backup holds no entry for this day."))
                : dayDocument(nullptr, {}, QStringLiteral("Choose a backup to look into it."));
    auto diaryDocument =
        dayDocument(inDiary, differing, QStringLiteral("The open diary holds no entry for this day."));
    TextBrowserBackupDay->setDocument(backupDocument.get());
    TextBrowserDiaryDay->setDocument(diaryDocument.get());
    fBackupDocument = std::move(backupDocument);
    fDiaryDocument = std::move(diaryDocument);

    QString comparison;
    if (fBackup)
        comparison =
            differing.isEmpty()
                ? QStringLiteral("%1: the open diary holds the same as the backup.").arg(dateText(date))
                : QStringLiteral("%1: the open diary differs from the backup in: %2.")
                      .arg(dateText(date), differing.join(QStringLiteral(", ")));
    LabelComparison->setText(comparison);
    ButtonRestoreDay->setEnabled(fBackup && !differing.isEmpty());
    ButtonRestoreDiary->setEnabled(fBackup && fBackupComplete);
}

void TBackupsForm::RestoreDayClicked() {
    if (!fBackup)
        return;
    fActions.restoreDay(CalendarBackup->selectedDate(), BackupDay());
    ShowComparison();
}

void TBackupsForm::RestoreDiaryClicked() {
    if (!fBackup || !fBackupComplete)
        return;
    QMessageBox question(
        QMessageBox::Question, kApplicationTitle,
        QStringLiteral("Replace every day of the open diary by the %1 of the backup of %2?\n\n"
                       "The diary is then changed, not saved: saving it keeps its file as it is now in "
                       "today's backup.")
            .arg(daysText(fBackup->fDB.size()),
                 TMWDateUtils::ToYearMonthDayStr(FromQDate(fBackups[size_t(fBackupRow)].date))),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    fActions.restoreDiary(*fBackup);
    ShowComparison();
}

} // namespace maplewick
