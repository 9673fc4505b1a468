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
    : QMainWindow(aParent), fEnvironment(std::move(aEnvironment)), fFileToOpen(std::move(aFileToOpen)) {
    setObjectName(QStringLiteral("mainForm"));
    fHeldDiary = new THeldDiaryServer(this);
    connect(fHeldDiary, &THeldDiaryServer::ShowRequested, this, [this] { BringToFront(*this); });
    fRecoveryTimer = new QTimer(this);
    fRecoveryTimer->setSingleShot(true);
    connect(fRecoveryTimer, &QTimer::timeout, this, [this] { Guarded([&] { WriteRecovery(); }); });
    setWindowTitle(kApplicationTitle);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    OpenDialog1 = newDiaryDialog(QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, this);
    SaveDialog1 = newDiaryDialog(QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, this);
    BuildMenu();
    BuildToolBar();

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
    InstallCalendarMarks();

    PlaceMainWindow(*this, kWindowPlacementValue, QSize(788, 542), fEnvironment.windowFrame);
    Guarded([&] { FormCreate(this); });
    // The focus starts in the day.
    DateTimePicker1->setFocus(Qt::OtherFocusReason);
}

// A window destroyed without being closed (only tests and embedding code do
// that) gives up its changes as its diary goes; a killed one keeps them.
TmainForm::~TmainForm() {
    DiscardRecovery();
}

void TmainForm::FormCreate(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    // The very first start: no settings at all, and no diary named.
    const bool firstStart =
        fEnvironment.firstStartWelcome && fFileToOpen.isEmpty() && NoSettingsYet(kSettingsKey);
    fFileName = StartFileName();
    if (firstStart)
        fFileName = Welcome();
    bool opened = false;
    const TDiaryTake taken = fFileName.isEmpty() ? TDiaryTake::Refused : TakeDiary(fFileName, true);
    if (taken == TDiaryTake::ShownThere) {
        // The window that holds the diary shows it: this one ends unseen,
        // whole but asking and storing nothing.
        fHandedOver = true;
        OpenNewFile();
        return;
    }
    if (taken == TDiaryTake::Taken) {
        opened = Open();
        if (!opened)
            ShowMessage(OpenFailureText(fFileName, *fDiary));
    }
    if (!opened) {
        OpenNewFile();
        UpdateRecentFilesMenu();
    }
    ShowFirstPages();
    SetDialogUpdated(false);
    OfferRecovery(true);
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
    if (fDiary) {
        const TBusyGuard guard(fBusy);
        if (!Ask(aSender))
            return false;
    }
    DiscardDiary();
    fFileGuard.Forget();
    fHeldDiary->Stop();
    if (!fFileName.isEmpty()) {
        TMWFileUtils::WriteLastFilenameIntoRegistry(fFileName, kSettingsKey);
        TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);
    }
    return true;
}

bool TmainForm::Open() {
    const TWaitCursor cursor;
    DiscardDiary();
    fDiary = std::make_unique<TDiary>();
    if (!ReadDiaryFile(fFileName, *fDiary))
        return false;
    fFileGuard.NoteOnDisk();
    SetDialogUpdated(false);
    ShowTitle(DiaryWindowTitle(fFileName));
    TMWFileUtils::SaveRecentFile(fFileName);
    UpdateRecentFilesMenu();
    fDiary->fVersion = kCurrentVersion;
    fDay = &fDiary->GetDay(fEnvironment.now());
    PageControlAll->setCurrentIndex(0);
    PageControlHealth->setCurrentIndex(0);
    SelectFirstHealthValue();
    SetDayShown(*fDay);
    UseDiarySpelling();
    return true;
}

void TmainForm::OpenNewFile() {
    const TWaitCursor cursor;
    fFileName.clear();
    fFileGuard.Forget();
    fHeldDiary->Stop();
    SetDialogUpdated(false);
    ShowTitle(NewDiaryWindowTitle());
    DiscardDiary();
    fDiary = std::make_unique<TDiary>();
    fDay = &fDiary->GetDay(fEnvironment.now());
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

void TmainForm::DiscardDiary() {
    DiscardRecovery();
    fTask = nullptr;
    fConversation = nullptr;
    fShopping = nullptr;
    fDay = nullptr;
    fDiaryRelease.Release(std::move(fDiary));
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
    fDialogUpdated = aValue;
    ToolButtonSaveFile->setEnabled(aValue);
    MenuItemSave->setEnabled(aValue);
    setWindowModified(aValue);
    if (aValue && fDay)
        NoteDayChanged(*fDay);
}

} // namespace maplewick
