#include "classic/UnitMainForm.h"

#include "classic/ClassicExports.h"
#include "classic/ClassicPages.h"
#include "classic/UnitAbout.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/CommandKeys.h"
#include "common/DatePicker.h"
#include "common/DiaryFileTexts.h"
#include "common/ErrorHandler.h"
#include "common/FileDialogCompletion.h"
#include "common/HeldDiaryLink.h"
#include "common/KeyFilters.h"
#include "common/PageAccessKeys.h"
#include "common/ToolBarIcon.h"
#include "common/WindowPlacement.h"
#include "exchange/ExchangeTexts.h"
#include "exchange/ExportFileNames.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "utils/NativeFileNames.h"
#include "utils/mwDateUtils.h"
#include "utils/mwFileUtils.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace maplewick::classic {
namespace {

constexpr int kClientWidth = 788;
constexpr int kClientHeight = 542;
constexpr int kSeparatorWidth = 8;
// Where the window was when it last closed, under the settings key beside
// Maplewick's own.
const QString kWindowPlacementValue = QStringLiteral("ClassicWindowGeometry");

// What a failed read is reported with. A file of a later version is named
// as such: the user needs Maplewick for it, and nothing is wrong with it.
QString openFailure(const QString &aFileName, const TDocumentOutcome &aOutcome) {
    if (aOutcome.refusal == TDocumentOutcome::TRefusal::NewerVersion)
        return QStringLiteral(
                   "File %1 was written by a newer Maplewick (file version %2) and can not be opened "
                   "by Maplewick Classic! A new file will be opened!")
            .arg(aFileName, QString::number(aOutcome.version)); // one pass: the name may hold a "%"
    return OpenFailureText(aFileName);
}

// A file, not a folder, of that name exists.
bool fileExists(const QString &aFileName) {
    const QFileInfo info(aFileName);
    return !aFileName.isEmpty() && info.exists() && !info.isDir();
}

} // namespace

TmainForm::TmainForm(TEnvironment aEnvironment, QWidget *aParent, QString aFileToOpen)
    : QMainWindow(aParent), fEnvironment(std::move(aEnvironment)), fFileToOpen(std::move(aFileToOpen)) {
    setObjectName(QStringLiteral("mainForm"));
    fHeldDiary = new THeldDiaryServer(this);
    connect(fHeldDiary, &THeldDiaryServer::ShowRequested, this, [this] { BringToFront(*this); });
    // The window listens: the changed flag is its title's marker; a diary
    // replaced leaves no day shown until the window shows one.
    connect(&fDocument, &TDiaryDocument::modifiedChanged, this, [this] { UpdateUnsavedMarker(); });
    connect(&fDocument, &TDiaryDocument::daysReplaced, this, [this] { fDay = nullptr; });
    // Those who want to open the diary are answered while it has its file.
    connect(&fDocument, &TDiaryDocument::fileNameChanged, this, [this](const QString &aFileName) {
        if (aFileName.isEmpty())
            fHeldDiary->Stop();
        else
            fHeldDiary->Follow(fDocument.FileLock(), aFileName);
    });
    setWindowTitle(kApplicationTitle);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    BuildMenus();
    BuildToolBar();
    BuildCentralWidget();

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Any name may be typed; one that does not exist is reported by the command.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    CloseCompletionWithDialog(*OpenDialog1);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    CloseCompletionWithDialog(*SaveDialog1);

    fDayControls = BindDayFieldControls(ClassicDayFields(), *this);
    WatchFormEdits();
    InstallKeyFilters();
    InstallCalendarMarks();

    // The client area lies below the menu bar.
    PlaceMainWindow(*this, kWindowPlacementValue, QSize(kClientWidth, kClientHeight),
                    fEnvironment.windowFrame);

    RunGuarded(this, kApplicationTitle, [this] { FormCreate(); });
    // The focus starts in the day.
    DateTimePicker1->setFocus(Qt::OtherFocusReason);
}

TmainForm::~TmainForm() = default;

template <class Signal, class Sender>
void TmainForm::RunOn(Sender *aSender, Signal aSignal, void (TmainForm::*aOperation)()) {
    connect(aSender, aSignal, this,
            [this, aOperation] { RunGuarded(this, kApplicationTitle, [&] { (this->*aOperation)(); }); });
}

void TmainForm::BuildMenus() {
    struct TItem {
        const char *name;
        QString caption;
        void (TmainForm::*operation)();
        QList<QKeySequence> keys = {};
    };
    const auto addMenu = [this](const char *aName, const QString &aCaption,
                                std::initializer_list<TItem> aItems) {
        QMenu *menu = menuBar()->addMenu(aCaption);
        menu->setObjectName(QString::fromLatin1(aName));
        for (const TItem &item : aItems) {
            if (!item.operation) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(QString::fromLatin1(item.name));
            action->setShortcuts(item.keys);
            RunOn(action, &QAction::triggered, item.operation);
        }
    };
    addMenu("MenuItemFile", QStringLiteral("&File"),
            {{"MenuItemNew", QStringLiteral("&New"), &TmainForm::MenuItemNewClick, NewKeys()},
             {"MenuItemOpenFile", QStringLiteral("&Open"), &TmainForm::MenuItemOpenFileClick, OpenKeys()},
             {"MenuItemSave", QStringLiteral("&Save"), &TmainForm::MenuItemSaveClick, SaveKeys()},
             {"MenuItemSaveAs", QStringLiteral("Save &As..."), &TmainForm::MenuItemSaveAsClick, SaveAsKeys()},
             {nullptr, {}, nullptr},
             {"MenuItemExit", QStringLiteral("&Exit"), &TmainForm::MenuItemExitClick, ExitKeys()}});
    addMenu(
        "MeinMenuExport", QStringLiteral("&Export"),
        {{"MenuItemExportSelectedMonthAsTextfile", QStringLiteral("Export selected mo&nth as Textfile..."),
          &TmainForm::MenuItemExportSelectedMonthAsTextfileClick},
         {"MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1",
          QStringLiteral("Export health values ") + QString(2, QChar(0x200B)) +
              QStringLiteral("of the selected month as a &CSV file..."),
          &TmainForm::MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click}});
    addMenu("MenuItemHelp", QStringLiteral("&Help"),
            {{"MenuItemUserGuide", QStringLiteral("&User guide"), &TmainForm::MenuItemUserGuideClick,
              UserGuideKeys()},
             {"MenuItemAbout", QStringLiteral("A&bout"), &TmainForm::MenuItemAboutClick},
             {"MenuItemAboutQt", QStringLiteral("About &Qt"), &TmainForm::MenuItemAboutQtClick}});
    BuildDayMenu();
}

void TmainForm::BuildToolBar() {
    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->toggleViewAction()->setVisible(false);

    // The hints are the status tips; the tool tips name the command and its
    // key (the Open button has a tool tip but no hint).
    const auto addButton = [this](const char *aName, const char *aThemeName, const QString &aHint,
                                  const QString &aCommand, const QList<QKeySequence> &aKeys,
                                  void (TmainForm::*aOperation)()) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(aName));
        button->setIcon(ToolBarIcon(QString::fromLatin1(aThemeName)));
        button->setStatusTip(aHint);
        button->setToolTip(WithKey(aCommand, aKeys));
        button->setAutoRaise(true);
        // Only a click presses a tool button: with the focus on one, a
        // Space would run it (Exit among them).
        button->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(button);
        RunOn(button, &QToolButton::clicked, aOperation);
    };
    const QString exit = QStringLiteral("Exit application");
    addButton("ToolButton1", "application-exit", exit, exit, ExitKeys(), &TmainForm::MenuItemExitClick);

    auto *separator = new QFrame(ToolBar1);
    separator->setObjectName(QStringLiteral("ToolButton6"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedWidth(kSeparatorWidth);
    ToolBar1->addWidget(separator);

    const QString newFile = QStringLiteral("Open new file");
    const QString save = QStringLiteral("Save file");
    const QString saveAs = QStringLiteral("Save file as...");
    addButton("ToolButton5", "document-new", newFile, newFile, NewKeys(), &TmainForm::MenuItemNewClick);
    addButton("ToolButton4", "document-open", QString(), QStringLiteral("Open file"), OpenKeys(),
              &TmainForm::MenuItemOpenFileClick);
    addButton("ToolButton2", "document-save", save, save, SaveKeys(), &TmainForm::MenuItemSaveClick);
    addButton("ToolButton3", "document-save-as", saveAs, saveAs, SaveAsKeys(),
              &TmainForm::MenuItemSaveAsClick);
}

void TmainForm::BuildCentralWidget() {
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(QStringLiteral("Date:"), central);
    DateTimePicker1 = new QDateTimeEdit(central);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    SetUpDatePicker(*DateTimePicker1);
    dateLabel->setBuddy(DateTimePicker1);
    LabelDayOfWeek = new QLabel(central);
    LabelDayOfWeek->setObjectName(QStringLiteral("LabelDayOfWeek"));
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(DateTimePicker1);
    dateRow->addWidget(LabelDayOfWeek);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    RunOn(DateTimePicker1, &QDateTimeEdit::dateTimeChanged, &TmainForm::DateTimePicker1Change);
    OnDatePicked(*DateTimePicker1,
                 [this] { RunGuarded(this, kApplicationTitle, [this] { DateTimePicker1Picked(); }); });

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    FocusPageChosenByKey(*PageControl1);
    BuildClassicPages(*PageControl1);
    layout->addWidget(PageControl1, 1);

    setCentralWidget(ScrollingWhenSmall(central));
}

void TmainForm::InstallKeyFilters() {
    for (const auto &field : ClassicReadingFields()) {
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.control));
        if (!edit)
            continue;
        if (field.filter == TKeyFilter::Decimal)
            InstallKeyPressHandler(edit,
                                   [this](QLineEdit *aSender, QChar &aKey) { CheckNumbers1(aSender, aKey); });
        else if (field.filter == TKeyFilter::Integer)
            InstallKeyPressHandler(edit, [this](QLineEdit *, QChar &aKey) { CheckNumbers2(aKey); });
    }
}

void TmainForm::FormCreate() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    QString start = TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey);
    if (!fFileToOpen.isEmpty()) {
        // The command line's diary instead of the last one, reported as the
        // Open command reports it.
        start = fFileToOpen;
        if (!IsQtFileName(start)) {
            // Not under its name's U+FFFD spelling, which may be another file.
            ShowMessage(NameNotUtf8Text(DisplayFileName(start)));
            start.clear();
        } else if (!fileExists(start)) {
            ShowMessage(FileDoesNotExistMessage(start));
            start.clear();
        }
    } else if (!fileExists(start)) {
        start.clear();
    }
    const TDiaryTake taken = start.isEmpty() ? TDiaryTake::Refused : Open(start, true);
    if (taken == TDiaryTake::ShownThere) {
        // The window that holds the diary shows it: this one ends unseen,
        // whole but storing nothing.
        fHandedOver = true;
        OpenNewFile();
        return;
    }
    if (taken != TDiaryTake::Taken)
        OpenNewFile();
}

bool TmainForm::FormClose() {
    if (!Diary())
        return true; // closed before
    if (!Ask())
        return false;
    if (!FileName().isEmpty())
        TMWFileUtils::WriteLastFilenameIntoRegistry(FileName(), kSettingsKey);
    fDocument.Close();
    fHeldDiary->Stop();
    return true;
}

void TmainForm::closeEvent(QCloseEvent *aEvent) {
    bool closed = false;
    RunGuarded(this, kApplicationTitle, [&] { closed = FormClose(); });
    if (closed) {
        StoreMainWindowPlacement(*this, kWindowPlacementValue);
        aEvent->accept();
    } else
        aEvent->ignore();
}

void TmainForm::GetData() {
    if (!fDay)
        return;
    const TWaitCursor cursor;
    LabelDayOfWeek->setText(TMWDateUtils::WeekdayName(fDay->fDate));
    fShowingDay = true;
    ShowDayFields(fDayControls, *fDay);
    fShowingDay = false;
    UpdateUnsavedMarker();
}

void TmainForm::SetData() {
    if (!fDay)
        return;
    const TWaitCursor cursor;
    // A form that differs brings a change into the diary (noted before the
    // fields are taken, which stops at a value edit that is no number).
    if (HasUnsavedChanges())
        fDocument.SetModified(true);
    TakeDayFields(fDayControls, *fDay);
}

bool TmainForm::TestData() const {
    return fDay && DayFieldsDiffer(fDayControls, *fDay);
}

void TmainForm::DateTimePicker1Change() {
    if (!Diary() || !fDay)
        return;
    const TWaitCursor cursor;
    SetData();
    TDay &day = fDocument.DayOf(FromQDateTime(DateTimePicker1->dateTime()));
    if (!SameDay(day.fDate, fDay->fDate)) {
        fDay = &day;
        GetData();
        ShowFirstPage();
    }
}

void TmainForm::CheckNumbers1(QLineEdit *aSender, QChar &aKey) {
    FilterKey(this, kApplicationTitle, TKeyFilter::Decimal, aSender->text(), aKey);
}

void TmainForm::CheckNumbers2(QChar &aKey) {
    FilterKey(this, kApplicationTitle, TKeyFilter::Integer, QString(), aKey);
}

void TmainForm::ShowMessage(const QString &aText) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, this);
    box.exec();
}

bool TmainForm::Ask() {
    return fFileCommands.AskToSave();
}

void TmainForm::ShowFirstPage() {
    PageControl1->setCurrentIndex(0);
}

void TmainForm::SetPickerDate(TDateTime aDate) {
    const QSignalBlocker blocker(DateTimePicker1);
    DateTimePicker1->setDateTime(ToQDateTime(aDate));
}

void TmainForm::ShowDiary(const QString &aTitle) {
    setWindowTitle(WithUnsavedMarker(aTitle));
    fDay = &fDocument.DayOf(fEnvironment.now());
    ShowFirstPage();
    SetPickerDate(fDay->fDate);
    GetData();
}

void TmainForm::OpenNewFile() {
    fDocument.New();
    ShowDiary(NewDiaryWindowTitle());
}

TmainForm::TDiaryTake TmainForm::Open(const QString &aFileName, bool aAskHolder) {
    TDocumentOutcome outcome;
    {
        const TWaitCursor cursor;
        outcome = fDocument.Open(aFileName);
        if (outcome.Done())
            ShowDiary(DiaryWindowTitle(FileName()));
    }
    if (outcome.Done())
        return TDiaryTake::Taken;
    if (outcome.refusal == TDocumentOutcome::TRefusal::Locked) {
        if (outcome.lockResult == TDiaryLock::TResult::HeldElsewhere && aAskHolder) {
            const TWaitCursor cursor;
            if (AskHolderToShow(aFileName))
                return TDiaryTake::ShownThere;
        }
        ShowMessage(LockRefusedText(aFileName, outcome.lockResult, *fDocument.RefusedLock()));
        return TDiaryTake::Refused;
    }
    ShowMessage(openFailure(aFileName, outcome));
    return TDiaryTake::Unreadable;
}

bool TmainForm::Save() {
    return fFileCommands.Save();
}

void TmainForm::TakeFormForSave() {
    SetData();
}

std::optional<QString> TmainForm::ChooseSaveAsName() {
    SaveDialog1->setNameFilter(kDiaryFilter);
    SaveDialog1->setDefaultSuffix(QString());
    SaveDialog1->selectFile(FileName().isEmpty() ? DefaultDiaryFileName(DateTimePicker1->date().year())
                                                 : FileName());
    if (SaveDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    return WithDiaryExtension(SaveDialog1->selectedFiles().value(0));
}

void TmainForm::ShowSaved(const TDocumentOutcome &, bool aRenamed) {
    UpdateUnsavedMarker();
    if (aRenamed)
        setWindowTitle(WithUnsavedMarker(DiaryWindowTitle(FileName())));
}

void TmainForm::MenuItemNewClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    // Changes taken into other days count too, not only the day shown.
    if (HasUnsavedChanges() && !Ask())
        return;
    const TWaitCursor cursor;
    OpenNewFile();
}

void TmainForm::MenuItemOpenFileClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    // The diary stays until another is opened: the Open dialog may be
    // cancelled.
    if (HasUnsavedChanges() && !Ask())
        return;
    OpenDialog1->selectFile(FileName());
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QString chosen = OpenDialog1->selectedFiles().value(0);
    if (!fileExists(chosen)) {
        ShowMessage(FileDoesNotExistMessage(chosen));
        return;
    }
    // Refused, the diary shown stays; a file that could not be read left a
    // new diary.
    if (Open(chosen, true) == TDiaryTake::Unreadable)
        ShowDiary(NewDiaryWindowTitle());
}

void TmainForm::MenuItemSaveClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    Save();
}

void TmainForm::MenuItemSaveAsClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    fFileCommands.SaveAs();
}

void TmainForm::MenuItemExitClick() {
    close();
}

void TmainForm::MenuItemAboutClick() {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    TFormAbout about(this);
    about.exec();
}

QString TmainForm::MonthExportFileName(const QString &aFileName, const QString &aFilter) {
    SaveDialog1->setNameFilter(aFilter);
    SaveDialog1->setDefaultSuffix(QString());
    SaveDialog1->selectFile(aFileName);
    if (SaveDialog1->exec() != QDialog::Accepted)
        return {};
    return SaveDialog1->selectedFiles().value(0);
}

void TmainForm::ExportMonth(const QString &aName, const QString &aFilter, const QString &aExtension,
                            void (*aWrite)(const QString &aFileName, const TDaySelection &aDays)) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    SetData();
    const QDate month = DateTimePicker1->date();
    const QString chosen = MonthExportFileName(ExportFileName(FileName(), month, aName), aFilter);
    if (chosen.isEmpty())
        return;
    const TWaitCursor cursor;
    TDaySelection days;
    SearchActualMonth(*fDocument.Diary(), days, month.year(), month.month());
    aWrite(AppendMissingExtension(chosen, aExtension), days);
}

void TmainForm::MenuItemExportSelectedMonthAsTextfileClick() {
    ExportMonth(kMonthReportName, kTextFilesFilter, kTextExtension, WriteMonthReportFile);
}

void TmainForm::MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click() {
    ExportMonth(kHealthValuesName, kCsvFilesFilter, kCsvExtension, WriteHealthValuesFile);
}

} // namespace maplewick::classic
