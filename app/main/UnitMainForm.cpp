// The main window's life: creation (the last diary is reopened), opening a
// file or a new diary, the recent-file menu, the about box and closing.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "app/main/UnitAbout.h"
#include "common/BusyGuard.h"
#include "common/DiaryFileTexts.h"
#include "common/FileDialogCompletion.h"
#include "common/HeldDiaryLink.h"
#include "common/WindowPlacement.h"
#include "exchange/ExchangeTexts.h"
#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "utils/DiaryFolder.h"
#include "utils/NativeFileNames.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace maplewick {

namespace {

// Where the window was when it last closed, under the settings key.
const QString kWindowPlacementValue = QStringLiteral("WindowGeometry");

constexpr std::array<const char *, 6> kRecentFilePrefixes = {"&A ", "&B ", "&C ", "&D ", "&E ", "&F "};

QFileDialog *newDiaryDialog(const QString &aName, QFileDialog::AcceptMode aMode, QWidget *aParent) {
    auto *dialog = new QFileDialog(aParent);
    dialog->setObjectName(aName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(aMode);
    // Any name may be typed; the commands themselves report a missing file.
    dialog->setFileMode(QFileDialog::AnyFile);
    CloseCompletionWithDialog(*dialog);
    return dialog;
}

} // namespace

TmainForm::TmainForm(TEnvironment aEnvironment, QWidget *aParent, QString aFileToOpen)
    : QMainWindow(aParent), fEnvironment(std::move(aEnvironment)), fFileToOpen(std::move(aFileToOpen)),
      fDocument(fEnvironment) {
    setObjectName(QStringLiteral("mainForm"));
    fHeldDiary = new THeldDiaryServer(this);
    connect(fHeldDiary, &THeldDiaryServer::ShowRequested, this, [this] { BringToFront(*this); });
    fDocument.SetView(this);
    // The window listens: the changed flag is its title's marker and Save's
    // state; days replaced or changed from elsewhere are shown anew.
    connect(&fDocument, &TDiaryDocument::modifiedChanged, this,
            [this](bool aModified) { ShowModified(aModified); });
    connect(&fDocument, &TDiaryDocument::daysReplaced, this, [this] { ForgetDays(); });
    connect(&fDocument, &TDiaryDocument::daysChanged, this, [this] { Guarded([&] { ShowChangedDays(); }); });
    connect(&fDocument, &TDiaryDocument::recoveryUnavailable, this,
            [this](const QString &aProblem) { ShowMessage(RecoveryOffText(aProblem)); });
    // Those who want to open the diary are answered while it has its file.
    connect(&fDocument, &TDiaryDocument::fileNameChanged, this, [this](const QString &aFileName) {
        if (aFileName.isEmpty())
            fHeldDiary->Stop();
        else
            fHeldDiary->Follow(fDocument.FileLock(), aFileName);
    });
    setWindowTitle(kApplicationTitle);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    OpenDialog1 = newDiaryDialog(QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, this);
    SaveDialog1 = newDiaryDialog(QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, this);
    BuildMenu();
    BuildToolBar();
    ShowModified(fDocument.IsModified());

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(BuildDateRow());
    layout->addWidget(BuildSearchBar());
    BuildPages();
    layout->addWidget(PageControlAll, 1);
    setCentralWidget(ScrollingWhenSmall(central));
    BuildStatusBar();
    BindDayFields();
    BuildSpelling();
    BuildTemplates();
    BuildLookBack();
    InstallCalendarMarks();

    PlaceMainWindow(*this, kWindowPlacementValue, QSize(788, 542), fEnvironment.windowFrame);
    Guarded([&] { FormCreate(this); });
    // The focus starts in the day.
    DateTimePicker1->setFocus(Qt::OtherFocusReason);
}

// A window destroyed without being closed (only tests and embedding code do
// that) gives up its changes as its document goes; a killed one keeps them.
TmainForm::~TmainForm() {
    fDocument.SetView(nullptr);
}

void TmainForm::FormCreate(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    // The very first start: no settings at all, and no diary named.
    const bool firstStart =
        fEnvironment.firstStartWelcome && fFileToOpen.isEmpty() && NoSettingsYet(kSettingsKey);
    QString start = StartFileName();
    if (firstStart)
        start = Welcome();
    const TDiaryTake taken = start.isEmpty() ? TDiaryTake::Refused : Open(start, true);
    if (taken == TDiaryTake::ShownThere) {
        // The window that holds the diary shows it: this one ends unseen,
        // whole but asking and storing nothing.
        fHandedOver = true;
        OpenNewFile();
        return;
    }
    const bool opened = taken == TDiaryTake::Taken;
    if (!opened) {
        OpenNewFile();
        UpdateRecentFilesMenu();
    }
    ShowFirstPages();
    SetDialogUpdated(false);
    OfferRecovery(true);
    OfferConflictCopies();
}

QString TmainForm::StartFileName() {
    const QString lastFileName = TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey);
    TMWFileUtils::ReadRecentFilesFromRegistry(kSettingsKey);
    if (!fFileToOpen.isEmpty()) {
        // Not under its name's U+FFFD spelling, which may be another file.
        if (!IsQtFileName(fFileToOpen)) {
            ShowMessage(NameNotUtf8Text(DisplayFileName(fFileToOpen)));
            return {};
        }
        // As the Open command says it: a missing file is named, and a new
        // diary is started.
        if (QFileInfo::exists(fFileToOpen))
            return fFileToOpen;
        ShowMessage(FileDoesNotExistMessage(fFileToOpen));
        return {};
    }
    // A last file that is gone, or is a folder now, is dropped silently.
    return QFileInfo(lastFileName).isFile() ? lastFileName : QString();
}

void TmainForm::closeEvent(QCloseEvent *aEvent) {
    // The window stays open when the user cancels at the save question, and
    // when the unsaved changes could not be taken or saved (a number field
    // that is not a number, a failed write), so that nothing is lost without
    // the user seeing why.
    bool closed = false;
    Guarded([&] { closed = FormClose(this); });
    if (closed) {
        StoreMainWindowPlacement(*this, kWindowPlacementValue);
        aEvent->accept();
    } else
        aEvent->ignore();
}

bool TmainForm::FormClose(QObject *aSender) {
    if (Diary()) {
        const TBusyGuard guard(fBusy);
        if (!Ask(aSender))
            return false;
    }
    fDocument.Close();
    fHeldDiary->Stop();
    if (!FileName().isEmpty()) {
        TMWFileUtils::WriteLastFilenameIntoRegistry(FileName(), kSettingsKey);
        TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);
    }
    return true;
}

void TmainForm::ShowOpened() {
    fMergedCopies.clear();
    ShowTitle(DiaryWindowTitle(FileName()));
    TMWFileUtils::SaveRecentFile(FileName());
    UpdateRecentFilesMenu();
    fDay = &fDocument.DayOf(fEnvironment.now());
    PageControlAll->setCurrentIndex(0);
    PageControlHealth->setCurrentIndex(0);
    SelectFirstHealthValue();
    SetDayShown(*fDay);
    UseDiarySpelling();
}

TmainForm::TDiaryTake TmainForm::Open(const QString &aFileName, bool aAskHolder) {
    TDocumentOutcome outcome;
    {
        const TWaitCursor cursor;
        outcome = fDocument.Open(aFileName);
        if (outcome.Done())
            ShowOpened();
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
    ShowMessage(outcome.refusal == TDocumentOutcome::TRefusal::NewerVersion
                    ? NewerVersionText(aFileName, outcome.version)
                    : OpenFailureText(aFileName));
    return TDiaryTake::Unreadable;
}

void TmainForm::OpenNewFile() {
    fDocument.New();
    ShowNewDiary();
}

void TmainForm::ShowNewDiary() {
    fMergedCopies.clear();
    const TWaitCursor cursor;
    ShowTitle(NewDiaryWindowTitle());
    fDay = &fDocument.DayOf(fEnvironment.now());
    ShowFirstPages();
    SetDayShown(*fDay);
    UseDiarySpelling();
}

void TmainForm::ShowTitle(const QString &aTitle) {
    setWindowTitle(WithUnsavedMarker(aTitle));
}

void TmainForm::SetDayShown(TDay &aDay) {
    fDay = &aDay;
    DateTimePicker1->setDateTime(ToQDateTime(aDay.fDate));
    GetData();
}

void TmainForm::ForgetEntries() {
    fTask = nullptr;
    fConversation = nullptr;
    fShopping = nullptr;
}

void TmainForm::ForgetDays() {
    ForgetEntries();
    fTemplateDay.reset();
    fDay = nullptr;
}

void TmainForm::ShowChangedDays() {
    ForgetEntries();
    if (fDay)
        GetData();
}

void TmainForm::ShowFirstPages() {
    PageControlAll->setCurrentIndex(0);
    PageControlHealth->setCurrentIndex(0);
    PageControlWeather->setCurrentIndex(0);
}

void TmainForm::UpdateRecentFilesMenu() {
    for (std::size_t k = 0; k < fRecentFileItems.size(); ++k) {
        const QString &path = TMWFileUtils::RecentFiles[k];
        QAction *item = fRecentFileItems[k];
        if (path.isEmpty()) {
            item->setText(QString());
            item->setVisible(false);
        } else {
            // An "&" of the name is shown as such, not taken as an access key.
            const QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
            item->setText(QString::fromLatin1(kRecentFilePrefixes[k]) + name);
            item->setVisible(true);
        }
    }
}

void TmainForm::ShowMessage(const QString &aText) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, this);
    box.exec();
}

void TmainForm::MenuItemAboutClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    TFormAbout about(this);
    about.exec();
}

void TmainForm::MenuItemExitClick(QObject *) {
    close();
}

void TmainForm::ToolButtonExitClick(QObject *) {
    close();
}

void TmainForm::SetDialogUpdated(bool aValue) {
    if (aValue && fDay)
        fDocument.NoteDayChanged(*fDay);
    else
        fDocument.SetModified(aValue);
}

void TmainForm::ShowModified(bool aModified) {
    ToolButtonSaveFile->setEnabled(aModified);
    MenuItemSave->setEnabled(aModified);
    setWindowModified(aModified);
}

} // namespace maplewick
