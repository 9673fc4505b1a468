// The File commands and the filled-day buttons in the real window: the save
// question, the open and save dialogs, the recent files, the dated backup,
// the removal of empty days, and a save that fails without losing anything.

#include "app/main/UnitMainForm.h"
#include "common/DiaryFileTexts.h"
#include "common/ErrorHandler.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WindowTitle.h"
#include "tests/support/WriteFaults.h"
#include "utils/DiaryFolder.h"

#include "model/DiaryReader.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kQuestion = QStringLiteral("Do you want to save the file?");
const QString kNewTitle = QStringLiteral("Maplewick: NewFile.Maplewick");

bool saveEnabled(QWidget &aWindow) {
    return Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled() &&
           Find<QAction>(aWindow, "MenuItemSave")->isEnabled();
}

TDiary readBack(const QString &aFileName) {
    TDiary diary;
    if (!ReadDiaryFile(aFileName, diary))
        qWarning("diary %s not readable", qPrintable(aFileName));
    return diary;
}

void typeThought(QWidget &aWindow, const QString &aText) {
    QTest::keyClicks(Find<QPlainTextEdit>(aWindow, "RichEditThoughts"), aText);
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newStopsWhenSaveAsIsCancelled();
    void askTakesTypedNumberBeforeQuestion();
    void openCancelledKeepsDiary();
    void openChoices_data();
    void openChoices();
    void saveAsNames_data();
    void saveAsNames();
    void saveAsProposesYearOfPicker();
    void deletedRecentFileLeavesMenu();
    void twoSavesOnOneDayLeaveOneBackup();
    void saveIsConfirmedInTheStatusBar();
    void saveDropsEmptyDaysExceptCurrent();
    void failedWriteKeepsPreviousFileAndBackups();
    void saveIntoUnwritableFolder_data();
    void saveIntoUnwritableFolder();

    void closingAsks_data();
    void closingAsks();
    void closingWithBadNumberStaysOpen();

    void filledDayButtons_data();
    void filledDayButtons();
    void buttonCommitsBeforeSearch();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }
    // Writes aDiary as aName and starts a window that reopens it.
    std::unique_ptr<TmainForm> windowOn(const TDiary &aDiary, const QString &aName = "Diary.Maplewick");

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    QString fPreviousCurrent;
};

void TestFileCommands::init() {
    ClearSettings();
    fDir = std::make_unique<QTemporaryDir>();
    fPreviousCurrent = QDir::currentPath();
    QDir::setCurrent(fDir->path());
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestFileCommands::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QDir::setCurrent(fPreviousCurrent);
}

std::unique_ptr<TmainForm> TestFileCommands::windowOn(const TDiary &aDiary, const QString &aName) {
    WriteDiaryFile(path(aName), aDiary);
    StoreSettings(path(aName), {});
    return std::make_unique<TmainForm>(FixedClock());
}

void TestFileCommands::newStopsWhenSaveAsIsCancelled() {
    // Yes, then Escape at the save dialog: nothing was saved, so the diary
    // stays rather than being replaced by a new one.
    TmainForm window(FixedClock());
    TDay *day = window.CurrentDay();
    typeThought(window, QStringLiteral("unsaved"));
    QVERIFY(saveEnabled(window));
    QCOMPARE(ShownTitle(window), kNewTitle + "*");
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    fAnswerer->PushFileDialog(QString()); // cancel the save dialog
    Find<QToolButton>(window, "ToolButtonOpenNewFile")->click();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    QCOMPARE(fAnswerer->LastFileDialog().objectName, QStringLiteral("SaveDialog1"));
    QCOMPARE(window.CurrentDay(), day);
    QCOMPARE(Find<QPlainTextEdit>(window, "RichEditThoughts")->toPlainText(), QStringLiteral("unsaved"));
    QCOMPARE(ShownTitle(window), kNewTitle + "*");
    QVERIFY(saveEnabled(window));
    QVERIFY(QDir(fDir->path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!window.Busy());
}

void TestFileCommands::askTakesTypedNumberBeforeQuestion() {
    // A value typed into a number field that was not left yet is part of the
    // question and of the save.
    auto window = windowOn(TDiary{});
    QVERIFY(!saveEnabled(*window));
    Find<QLineEdit>(*window, "EditWeight1")->setText(QStringLiteral("81.5"));
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    Find<QAction>(*window, "MenuItemNew")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    const TDiary saved = readBack(path("Diary.Maplewick"));
    QCOMPARE(saved.fDB.size(), std::size_t(1));
    QCOMPARE(saved.fDB[0]->fWeightAtMorning, 81.5);
    QCOMPARE(ShownTitle(*window), kNewTitle);
}

void TestFileCommands::openCancelledKeepsDiary() {
    auto window = windowOn(TDiary{});
    TDay *day = window->CurrentDay();
    typeThought(*window, QStringLiteral("kept"));
    fAnswerer->PushMessageBox(QMessageBox::No);
    fAnswerer->PushFileDialog(QString());
    Find<QAction>(*window, "MenuItemOpenFile")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    const auto &dialog = fAnswerer->LastFileDialog();
    QCOMPARE(dialog.objectName, QStringLiteral("OpenDialog1"));
    QCOMPARE(dialog.nameFilters, QStringList{QStringLiteral("Maplewick- Files (*.Maplewick)")});
    QCOMPARE(dialog.selectedFiles, QStringList{path("Diary.Maplewick")});
    QVERIFY(dialog.options.testFlag(QFileDialog::DontUseNativeDialog));
    QCOMPARE(window->CurrentDay(), day);
    QCOMPARE(day->fThoughts, QStringLiteral("kept"));
    QVERIFY(saveEnabled(*window));
}

void TestFileCommands::openChoices_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("garbage") << "Garbage.Maplewick"
                             << "File %1 can not be opened! A new file will be opened!"
                             << "";
    QTest::newRow("a text file") << "Text.Maplewick"
                                 << "File %1 can not be opened! A new file will be opened!"
                                 << "";
    QTest::newRow("newer version") << "Newer.Maplewick"
                                   << "File %1 was written by a newer version of Maplewick (file version 11) "
                                      "and can not be opened! A new file will be opened!"
                                   << "";
    QTest::newRow("missing") << "Missing.Maplewick"
                             << "File %1 does not exist."
                             << "Diary.Maplewick";
    QTest::newRow("a diary") << "Other.Maplewick"
                             << ""
                             << "Other.Maplewick";
}

void TestFileCommands::openChoices() {
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFile garbage(path("Garbage.Maplewick"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x05\x00\x00\x00\x40 not a diary at all");
    garbage.close();
    QFile text(path("Text.Maplewick"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("list of things to do\n");
    text.close();
    // A later Maplewick's file: version 11, otherwise in the layout of 10.
    TDiary later;
    later.fDB.push_back(std::make_unique<TDay>(At(2026, 2, 2)));
    QByteArray newer = test::WriteToBytes(later);
    newer[0] = 11;
    QFile newerFile(path("Newer.Maplewick"));
    QVERIFY(newerFile.open(QIODevice::WriteOnly));
    newerFile.write(newer);
    newerFile.close();
    TDiary other;
    other.fDB.push_back(std::make_unique<TDay>(At(2026, 2, 1)));
    other.fDB.back()->fLunch = QStringLiteral("from the other diary");
    WriteDiaryFile(path("Other.Maplewick"), other);

    auto window = windowOn(TDiary{});
    TDay *day = window->CurrentDay();
    fAnswerer->PushFileDialog(path(chosen));
    if (!message.isEmpty())
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    Find<QToolButton>(*window, "ToolButtonOpenFile")->click();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), message.isEmpty() ? QStringList{} : QStringList{message.arg(path(chosen))});
    QCOMPARE(ShownTitle(*window), title.isEmpty() ? kNewTitle : QStringLiteral("Maplewick: ") + path(title));
    if (chosen == QLatin1String("Missing.Maplewick"))
        QCOMPARE(window->CurrentDay(), day);
    if (chosen == QLatin1String("Other.Maplewick")) {
        QCOMPARE(window->Diary()->fDB.size(), std::size_t(2));
        QCOMPARE(TMWFileUtils::RecentFiles[0], path(chosen));
    }
    QVERIFY(!saveEnabled(*window));
    if (chosen == QLatin1String("Newer.Maplewick"))
        QCOMPARE(FileBytes(path(chosen)), newer);
}

void TestFileCommands::saveAsNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("default extension") << "Notes"
                                       << "Notes.Maplewick";
    QTest::newRow("other extension") << "Notes.maplewick.txt"
                                     << "Notes.maplewick.txt.Maplewick";
    QTest::newRow("extension given") << "Given.Maplewick"
                                     << "Given.Maplewick";
}

void TestFileCommands::saveAsNames() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TmainForm window(FixedClock());
    typeThought(window, QStringLiteral("saved as"));
    fAnswerer->PushFileDialog(path(typed));
    Find<QAction>(window, "MenuItemSaveAs")->trigger();
    QVERIFY(fAnswerer->Idle());
    const auto &dialog = fAnswerer->LastFileDialog();
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("Maplewick"));
    QCOMPARE(dialog.nameFilters, QStringList{QStringLiteral("Maplewick- Files (*.Maplewick)")});
    QCOMPARE(dialog.selectedNameFilter, QStringLiteral("Maplewick- Files (*.Maplewick)"));
    QVERIFY(!dialog.options.testFlag(QFileDialog::DontConfirmOverwrite));

    QCOMPARE(window.FileName(), path(written));
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: ") + path(written));
    QCOMPARE(readBack(path(written)).fDB.at(0)->fThoughts, QStringLiteral("saved as"));
    QCOMPARE(TMWFileUtils::RecentFiles[0], path(written));
    QVERIFY(!saveEnabled(window));
}

void TestFileCommands::saveAsProposesYearOfPicker() {
    TmainForm window(FixedClock());
    Find<QDateTimeEdit>(window, "DateTimePicker1")->setDate(QDate(2025, 6, 30));
    fAnswerer->PushFileDialog(QString());
    Find<QToolButton>(window, "ToolButtonSaveFileAs")->click();
    QVERIFY(fAnswerer->Idle());
    // In the folder for new diaries (the Documents folder), not the current one.
    QCOMPARE(fAnswerer->LastFileDialog().selectedFiles,
             QStringList{NewDiaryFolder(kSettingsKey) + QStringLiteral("/2025-Diary.Maplewick")});
    QVERIFY(window.FileName().isEmpty());
    QCOMPARE(ShownTitle(window), kNewTitle);
}

void TestFileCommands::deletedRecentFileLeavesMenu() {
    WriteDiaryFile(path("Second.Maplewick"), TDiary{});
    StoreSettings(QString(), {path("First.Maplewick"), path("Second.Maplewick")});
    TmainForm window(FixedClock());
    auto *first = Find<QAction>(window, "MenuItemRecentFile1");
    QCOMPARE(first->text(), QStringLiteral("&A First.Maplewick"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    first->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(),
             QStringList{QStringLiteral("File ") + path("First.Maplewick") + " does not exist."});
    QCOMPARE(first->text(), QStringLiteral("&A Second.Maplewick"));
    QVERIFY(!Find<QAction>(window, "MenuItemRecentFile2")->isVisible());
    QCOMPARE(ShownTitle(window), kNewTitle);

    first->trigger(); // now opens the second file
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: ") + path("Second.Maplewick"));
}

void TestFileCommands::twoSavesOnOneDayLeaveOneBackup() {
    auto window = windowOn(TDiary{});
    const QString diary = path("Diary.Maplewick");
    const QByteArray original = FileBytes(diary);
    WriteDiaryFile(path("2026-03-07--Diary.Maplewick"), TDiary{}); // five days old: expires
    WriteDiaryFile(path("2026-03-08--Diary.Maplewick"), TDiary{});

    typeThought(*window, QStringLiteral("one"));
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QVERIFY(!saveEnabled(*window));
    const QByteArray afterFirst = FileBytes(diary);
    QCOMPARE(FileBytes(path("2026-03-12--Diary.Maplewick")), original);

    typeThought(*window, QStringLiteral(" two"));
    Find<QToolButton>(*window, "ToolButtonSaveFile")->click();
    QVERIFY(!saveEnabled(*window));
    QCOMPARE(readBack(diary).fDB.at(0)->fThoughts, QStringLiteral("one two"));
    QCOMPARE(FileBytes(path("2026-03-12--Diary.Maplewick")), afterFirst);
    QCOMPARE(QDir(fDir->path()).entryList(QDir::Files),
             (QStringList{"2026-03-08--Diary.Maplewick", "2026-03-12--Diary.Maplewick", "Diary.Maplewick"}));
}

// The status bar confirms a save with the locale's date and time, and says
// whether the file as it was is kept as today's backup.
void TestFileCommands::saveIsConfirmedInTheStatusBar() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TmainForm window(FixedClock());
    auto *status = window.findChild<QStatusBar *>();
    QVERIFY(status);
    typeThought(window, QStringLiteral("first"));
    fAnswerer->PushFileDialog(path("Neu"));
    Find<QAction>(window, "MenuItemSaveAs")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(status->currentMessage(), QStringLiteral("Saved 12.03.2026 10:30"));

    typeThought(window, QStringLiteral(" second"));
    Find<QToolButton>(window, "ToolButtonSaveFile")->click();
    QCOMPARE(status->currentMessage(), QStringLiteral("Saved 12.03.2026 10:30, backup kept"));
    QVERIFY(QFileInfo::exists(path("2026-03-12--Neu.Maplewick")));
    QLocale::setDefault(QLocale::c());
}

void TestFileCommands::saveDropsEmptyDaysExceptCurrent() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 1)));
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 2)));
    diary.fDB.back()->fWeatherUVIndex = 4;
    auto window = windowOn(diary);
    // Look at another empty day, then go back: that day is dropped, the empty
    // day shown is kept.
    auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
    picker->setDate(QDate(2026, 3, 20));
    picker->setDate(QDate(2026, 3, 12));
    Find<QLineEdit>(*window, "EditWeatherUVIndex")->setText(QStringLiteral("4"));
    Find<QLineEdit>(*window, "EditWeatherUVIndex")->setText(QStringLiteral("0"));
    typeThought(*window, QString()); // nothing typed: the flag stays down
    QVERIFY(!saveEnabled(*window));
    Find<QPlainTextEdit>(*window, "RichEditLunch")->setPlainText(QStringLiteral("x"));
    QTest::keyClick(Find<QPlainTextEdit>(*window, "RichEditLunch"), Qt::Key_Backspace);
    QVERIFY(saveEnabled(*window)); // an edit undone by hand still counts
    Find<QAction>(*window, "MenuItemSave")->trigger();

    const TDiary saved = readBack(path("Diary.Maplewick"));
    QCOMPARE(saved.fDB.size(), std::size_t(2));
    QCOMPARE(ToQDate(saved.fDB[0]->fDate), QDate(2026, 3, 2));
    QCOMPARE(ToQDate(saved.fDB[1]->fDate), QDate(2026, 3, 12));
    QCOMPARE(window->Diary()->fDB.size(), std::size_t(2));
}

void TestFileCommands::failedWriteKeepsPreviousFileAndBackups() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
    diary.fDB.back()->fThoughts = QStringLiteral("the previous contents");
    auto window = windowOn(diary);
    const QString file = path("Diary.Maplewick");
    const QString todaysBackup = path("2026-03-12--Diary.Maplewick");
    const QString expiredBackup = path("2026-03-07--Diary.Maplewick");
    WriteDiaryFile(todaysBackup, TDiary{}); // an earlier save of today
    WriteDiaryFile(expiredBackup, TDiary{});
    const QByteArray previous = FileBytes(file);
    const QByteArray earlierToday = FileBytes(todaysBackup);

    // The new contents do not fit into what may be written.
    Find<QPlainTextEdit>(*window, "RichEditThoughts")->setPlainText(QString(100000, QLatin1Char('x')));
    QTest::keyClick(Find<QPlainTextEdit>(*window, "RichEditThoughts"), Qt::Key_X);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    {
        const TFileSizeLimit limit(64 * 1024);
        Find<QAction>(*window, "MenuItemSave")->trigger();
    }
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::Critical);
    // The file named, the system's reason, and what became of the diary.
    QCOMPARE(fAnswerer->Texts().value(0),
             ErrorBoxText(SaveFailureText(file, QString::fromLocal8Bit(std::strerror(EFBIG)), true)));

    QCOMPARE(FileBytes(file), previous);
    QCOMPARE(FileBytes(todaysBackup), earlierToday);
    QVERIFY(QFile::exists(expiredBackup));
    QCOMPARE(QDir(fDir->path()).entryList(QDir::Files).size(), 3);
    QVERIFY(saveEnabled(*window));
    QVERIFY(!window->Busy());

    // Once writing works again, the same save goes through.
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(readBack(file).fDB.at(0)->fThoughts.size(), 100001);
    QCOMPARE(FileBytes(todaysBackup), previous);
    QVERIFY(!QFile::exists(expiredBackup));
    QVERIFY(!saveEnabled(*window));
}

void TestFileCommands::saveIntoUnwritableFolder_data() {
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("folder gone") << false;
    QTest::newRow("folder is a file") << true;
}

void TestFileCommands::saveIntoUnwritableFolder() {
    QFETCH(bool, folderIsFile);
    QVERIFY(QDir(fDir->path()).mkdir("Folder"));
    auto window = windowOn(TDiary{}, QStringLiteral("Folder/Diary.Maplewick"));
    QVERIFY(QDir(path("Folder")).removeRecursively());
    if (folderIsFile) {
        QFile blocker(path("Folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    typeThought(*window, QStringLiteral("nowhere to go"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::Critical);
    QVERIFY(!fAnswerer->Texts().value(0).isEmpty());
    QVERIFY(saveEnabled(*window));
    QCOMPARE(window->FileName(), path("Folder/Diary.Maplewick"));
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("nowhere to go"));
    QVERIFY(!window->Busy());
}

void TestFileCommands::closingAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << "before closing";
    QTest::newRow("no loses") << int(QMessageBox::No) << "";
}

void TestFileCommands::closingAsks() {
    QFETCH(int, answer);
    QFETCH(QString, stored);
    auto window = windowOn(TDiary{});
    typeThought(*window, QStringLiteral("before closing"));
    fAnswerer->PushMessageBox(QMessageBox::StandardButton(answer));
    QVERIFY(window->close());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    QVERIFY(!window->Diary());
    const TDiary saved = readBack(path("Diary.Maplewick"));
    if (stored.isEmpty())
        QVERIFY2(saved.fDB.empty(), "the file is as it was opened");
    else
        QCOMPARE(saved.fDB.at(0)->fThoughts, stored);
}

void TestFileCommands::closingWithBadNumberStaysOpen() {
    // Changes that cannot be taken into the day (or saved) keep the window
    // open with its diary, instead of being dropped unasked.
    auto window = windowOn(TDiary{});
    typeThought(*window, QStringLiteral("unsaved"));
    Find<QLineEdit>(*window, "EditPuls1")->setText(QStringLiteral("7 2"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QVERIFY(!window->close());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'7 2' ist kein gültiger Gleitkommawert.")});
    QVERIFY(window->Diary());
    QCOMPARE(Find<QPlainTextEdit>(*window, "RichEditThoughts")->toPlainText(), QStringLiteral("unsaved"));
    QVERIFY(!window->Busy());

    Find<QLineEdit>(*window, "EditPuls1")->setText(QStringLiteral("72"));
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    QVERIFY(window->close());
    const TDiary saved = readBack(path("Diary.Maplewick"));
    QCOMPARE(saved.fDB.at(0)->fPulseAtMorning, 72.0);
    QCOMPARE(saved.fDB.at(0)->fThoughts, QStringLiteral("unsaved"));
}

void TestFileCommands::filledDayButtons_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::newRow("5: first") << 5 << "ButtonGoToFirstFilledDay" << 3;
    QTest::newRow("5: last") << 5 << "ButtonGoToLastFilledDay" << 10;
    QTest::newRow("5: next") << 5 << "ButtonGoToNextFilledDay" << 10;
    QTest::newRow("5: previous") << 5 << "ButtonGoToPreviousFilledDay" << 3;
    QTest::newRow("3: previous") << 3 << "ButtonGoToPreviousFilledDay" << 3;
    QTest::newRow("10: next") << 10 << "ButtonGoToNextFilledDay" << 10;
    QTest::newRow("12: next") << 12 << "ButtonGoToNextFilledDay" << 10;
    QTest::newRow("12: previous") << 12 << "ButtonGoToPreviousFilledDay" << 10;
}

void TestFileCommands::filledDayButtons() {
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    // Stored out of date order; today (12 March) is the empty last day.
    TDiary diary;
    for (int day : {10, 3, 5}) {
        diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, day)));
        if (day != 5)
            diary.fDB.back()->fThoughts = QStringLiteral("March %1").arg(day);
    }
    WriteDiaryFile(path("March.Maplewick"), diary);
    StoreSettings(path("March.Maplewick"), {});
    TmainForm window(FixedClock(QDateTime(QDate(2026, 3, 12), QTime(8, 0))));
    auto *picker = Find<QDateTimeEdit>(window, "DateTimePicker1");
    picker->setDate(QDate(2026, 3, from));

    window.findChild<QPushButton *>(button)->click();
    QCOMPARE(ToQDate(window.CurrentDay()->fDate), QDate(2026, 3, to));
    QCOMPARE(picker->date(), QDate(2026, 3, to));
    QCOMPARE(Find<QPlainTextEdit>(window, "RichEditThoughts")->toPlainText(),
             to == 5 || to == 12 ? QString() : QStringLiteral("March %1").arg(to));
    const auto &days = window.Diary()->fDB;
    QVERIFY(std::is_sorted(days.begin(), days.end(),
                           [](const auto &a, const auto &b) { return DayBefore(a->fDate, b->fDate); }));
    QVERIFY(!window.Busy());
}

void TestFileCommands::buttonCommitsBeforeSearch() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 10)));
    diary.fDB.back()->fThoughts = QStringLiteral("filled");
    auto window = windowOn(diary);
    // Today, the last day, is empty until something is typed there.
    typeThought(*window, QStringLiteral("now filled"));
    Find<QPushButton>(*window, "ButtonGoToNextFilledDay")->click();
    QCOMPARE(ToQDate(window->CurrentDay()->fDate), QDate(2026, 3, 12));
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("now filled"));
}

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
