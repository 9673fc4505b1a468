#include "backups/BackupsForm.h"

#include "backups/BackupScanner.h"
#include "backups/BackupsListModel.h"
#include "backups/DayPane.h"
#include "backups/DayRestore.h"
#include "calendar/DayMarks.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/DateTexts.h"
#include "common/ErrorHandler.h"
#include "exchange/DaysTextDocument.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace maplewick {
namespace {

// The widest a date is shown: every month's name and every weekday's, with
// two-digit days.
int widestDateWidth(const QFontMetrics &aMetrics) {
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day)
            widest = std::max(widest, aMetrics.horizontalAdvance(LongDateText(QDate(2026, month, day))));
    }
    return widest;
}

QString daysText(size_t aCount) {
    return aCount == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(aCount);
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

TBackupsForm::~TBackupsForm() = default; // the scanner is told to stop, and not waited for

void TBackupsForm::BuildControls(QDate aShown, TMarkedCalendar::TTodaySource aToday) {
    fList = new TBackupsListModel(this);
    ListViewBackups = new QTreeView(this);
    ListViewBackups->setObjectName(QStringLiteral("ListViewBackups"));
    ListViewBackups->setRootIsDecorated(false);
    ListViewBackups->setUniformRowHeights(true);
    ListViewBackups->setAllColumnsShowFocus(true);
    ListViewBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewBackups->setModel(fList);
    connect(ListViewBackups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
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

    auto *days = new QSplitter(Qt::Horizontal, this);
    days->addWidget(
        MakeDayPane(this, "TextBrowserBackupDay", QStringLiteral("In the backup:"), TextBrowserBackupDay));
    days->addWidget(
        MakeDayPane(this, "TextBrowserDiaryDay", QStringLiteral("In the open diary:"), TextBrowserDiaryDay));
    // The two days share the width.
    days->setStretchFactor(0, 1);
    days->setStretchFactor(1, 1);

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
    fList->SetBackups(FindBackups(fDiaryFileName));
    SizeColumns();
    LabelBackup->setText(fList->Backups().empty() ? QStringLiteral("There are no backups of this diary yet.")
                                                  : QStringLiteral("Choose a backup above."));
    QStringList files;
    files.reserve(qsizetype(fList->Backups().size()));
    for (const TBackupFile &backup : fList->Backups())
        files << backup.fileName;
    // The figures come from a thread, as many at a time as arrived while
    // the window was busy.
    fScanner = std::make_unique<TBackupScanner>(files, [this] {
        QMetaObject::invokeMethod(
            this, [this] { TakeSummaries(); }, Qt::QueuedConnection);
    });
}

void TBackupsForm::SizeColumns() {
    QHeaderView *header = ListViewBackups->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics metrics(ListViewBackups->font());
    const int margin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListViewBackups) + 1) +
        metrics.horizontalAdvance(QStringLiteral("  "));
    const auto fit = [&](int aColumn, int aTextWidth) {
        header->resizeSection(aColumn, std::max(aTextWidth + margin, header->sectionSizeHint(aColumn)));
    };
    const int reading = metrics.horizontalAdvance(kReadingText);
    const int date = widestDateWidth(metrics);
    int size = 0;
    for (int row = 0; row < fList->rowCount(); ++row)
        size = std::max(size, metrics.horizontalAdvance(fList->Text(row, TBackupsListModel::kSize)));
    fit(TBackupsListModel::kDate, date);
    fit(TBackupsListModel::kSize, size);
    fit(TBackupsListModel::kFilledDays,
        std::max(reading, metrics.horizontalAdvance(QLocale().toString(999999))));
    fit(TBackupsListModel::kLastFilledDay, std::max(reading, date));
}

void TBackupsForm::WaitForSummaries() {
    fScanner->Wait();
    TakeSummaries();
}

void TBackupsForm::TakeSummaries() {
    fList->SetSummaries(fScanner->Take());
}

void TBackupsForm::BackupChosen() {
    const QModelIndexList selected = ListViewBackups->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (row == fBackupRow)
        return;
    fBackupRow = row;
    fBackup.reset();
    fBackupComplete = false;
    if (row >= 0) {
        const TWaitCursor cursor;
        const QString fileName = fList->Backups()[size_t(row)].fileName;
        auto backup = std::make_unique<TDiary>();
        const TBackupRead read = ReadBackup(fileName, *backup, fBackupProblem);
        fList->SetSummary(row, SummariseDiary(*backup, read, fBackupProblem));
        const QString name = QFileInfo(fileName).fileName();
        fBackupComplete = read == TBackupRead::Whole;
        if (read == TBackupRead::NotAFile)
            LabelBackup->setText(QStringLiteral("%1 is not a file (a named pipe, a device or a link under a "
                                                "backup's name), so it is not read.")
                                     .arg(name));
        else
            LabelBackup->setText(
                fBackupComplete
                    ? QStringLiteral("The backup %1 holds %2.").arg(name, daysText(backup->fDB.size()))
                    : QStringLiteral("The backup %1 is damaged (%2): only the %3 before the damage can be "
                                     "looked into, and it cannot be restored as a whole.")
                          .arg(name, fBackupProblem, daysText(backup->fDB.size())));
        if (read != TBackupRead::NotAFile)
            fBackup = std::move(backup);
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
    if (fBackup)
        differing = DifferingDayParts(date, inBackup, inDiary);
    auto backupDocument =
        fBackup
            ? DayPaneDocument(inBackup, differing, QStringLiteral("The backup holds no entry for this day."))
            : DayPaneDocument(nullptr, {}, QStringLiteral("Choose a backup to look into it."));
    auto diaryDocument =
        DayPaneDocument(inDiary, differing, QStringLiteral("The open diary holds no entry for this day."));
    TextBrowserBackupDay->setDocument(backupDocument.get());
    TextBrowserDiaryDay->setDocument(diaryDocument.get());
    fBackupDocument = std::move(backupDocument);
    fDiaryDocument = std::move(diaryDocument);

    QString comparison;
    if (fBackup)
        comparison =
            differing.isEmpty()
                ? QStringLiteral("%1: the open diary holds the same as the backup.").arg(LongDateText(date))
                : QStringLiteral("%1: the open diary differs from the backup in: %2.")
                      .arg(LongDateText(date), differing.join(QStringLiteral(", ")));
    LabelComparison->setText(comparison);
    ButtonRestoreDay->setEnabled(fBackup && !differing.isEmpty());
    ButtonRestoreDiary->setEnabled(fBackup && fBackupComplete);
}

void TBackupsForm::RestoreDayClicked() {
    if (!fBackup)
        return;
    const QDate date = CalendarBackup->selectedDate();
    const TDay *backupDay = BackupDay();
    // The button is enabled when the days differ: a backup holding nothing
    // for the day would empty a day that holds something.
    if (!backupDay || !IsDayFilled(*backupDay)) {
        QMessageBox question(
            QMessageBox::Question, kApplicationTitle,
            QStringLiteral("The backup holds nothing for %1. Empty this day in the open diary?")
                .arg(ShortDateText(date)),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    fActions.restoreDay(date, backupDay);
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
            .arg(daysText(fBackup->fDB.size()), ShortDateText(fList->Backups()[size_t(fBackupRow)].date)),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    fActions.restoreDiary(*fBackup);
    ShowComparison();
}

} // namespace maplewick
