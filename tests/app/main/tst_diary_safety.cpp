// The window's safety nets, driven as a user would: Cancel at the save
// question, the unsaved marker in the title, one window per diary, and a
// diary that another program changed on disk before a save.

#include "app/main/MainFormTexts.h"
#include "app/main/UnitMainForm.h"
#include "common/DiaryFileTexts.h"
#include "document/RecoveryFile.h"
#include "model/DiaryReader.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/app/main/WindowTestBench.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/PlantedLocks.h"
#include "tests/support/WindowTitle.h"
#include "utils/DiaryLock.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <QCursor>
#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kQuestion = QStringLiteral("Do you want to save the file?");

QPlainTextEdit *thoughts(QWidget &aWindow) {
    return Find<QPlainTextEdit>(aWindow, "RichEditThoughts");
}

TDiary diaryWithThought(const QString &aThought) {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
    diary.fDB.back()->fThoughts = aThought;
    return diary;
}

// The thoughts of 12 March in the file.
QString savedThought(const QString &aFileName) {
    TDiary diary;
    if (!ReadDiaryFile(aFileName, diary))
        return QStringLiteral("<unreadable>");
    for (const auto &day : diary.fDB) {
        if (ToQDate(day->fDate) == QDate(2026, 3, 12))
            return day->fThoughts;
    }
    return QStringLiteral("<no such day>");
}

// Types at the end of the thoughts, as a user adding to them.
void typeThought(QWidget &aWindow, const QString &aText) {
    QPlainTextEdit *edit = thoughts(aWindow);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, aText);
}

} // namespace

class TestDiarySafety : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancelStopsTheCommand_data();
    void cancelStopsTheCommand();
    void unsavedMarkerFollowsTheChangedFlag();

    void secondWindowShowsTheFirst();
    void saveAsOntoADiaryOpenElsewhereIsRefused();
    void lockOfAKilledWindowIsTakenOver();
    void lockFileThatIsNoLock_data();
    void lockFileThatIsNoLock();

    void changedOnDiskAsks_data();
    void changedOnDiskAsks();
    void ownSavesAreNoChange();
    void saveOfAMissingFileKeepsTodaysBackup();
    void backupThatCannotBeMadeAsks_data();
    void backupThatCannotBeMadeAsks();

    void recoveryFileFollowsTheChanges();
    void recoveryAfterKill_data();
    void recoveryAfterKill();
    void keptChangesOfADiaryOpenedLater();
    void keptChangesWithoutTheirDiary_data();
    void keptChangesWithoutTheirDiary();
    void damagedRecoveryFileIsNeverApplied_data();
    void damagedRecoveryFileIsNeverApplied();
    void keptChangesUnderAnotherNameOfADiary_data();
    void keptChangesUnderAnotherNameOfADiary();
    void unusableRecoveryFolderIsSaidOnce();

private:
    QString path(const QString &aName) const { return fBench->Path(aName); }
    // Writes aDiary as aName and starts a window that reopens it, with
    // Other.Maplewick as the second recent file.
    std::unique_ptr<TmainForm> windowOn(const TDiary &aDiary, const QString &aName = "Diary.Maplewick");

    QStringList recoveryFiles() const;
    TDiary keptIn(const QString &aFileName) const;
    // Leaves a recovery file for aDiary as a killed window would; its name.
    QString leaveRecoveryFile(const QString &aDiary, const TDiary &aKept) const;

    std::unique_ptr<TWindowTestBench> fBench;
    TDialogAnswerer *fAnswerer = nullptr;
};

void TestDiarySafety::init() {
    fBench = std::make_unique<TWindowTestBench>();
    fAnswerer = &fBench->Answerer();
}

void TestDiarySafety::cleanup() {
    fBench->Check();
    fBench.reset();
    QDir(RecoveryFolder()).removeRecursively();
}

QStringList TestDiarySafety::recoveryFiles() const {
    const QDir folder(RecoveryFolder());
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.Maplewick")}, QDir::Files))
        files << folder.filePath(name);
    return files;
}

TDiary TestDiarySafety::keptIn(const QString &aFileName) const {
    TDiary kept;
    if (!ReadDiaryFile(aFileName, kept))
        kept.fDB.clear();
    return kept;
}

QString TestDiarySafety::leaveRecoveryFile(const QString &aDiary, const TDiary &aKept) const {
    // What a killed window leaves: the file, and no running holder.
    const auto file = TRecoveryFile::ForDiary(aDiary);
    if (!file)
        return {};
    std::vector<const TDay *> days;
    for (const auto &day : aKept.fDB)
        days.push_back(day.get());
    file->Write(aDiary, days);
    return file->FileName();
}

std::unique_ptr<TmainForm> TestDiarySafety::windowOn(const TDiary &aDiary, const QString &aName) {
    WriteDiaryFile(path(aName), aDiary);
    StoreSettings(path(aName), {path("Other.Maplewick")});
    return std::make_unique<TmainForm>(FixedClock());
}

void TestDiarySafety::cancelStopsTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TDialogAnswerer::TDismissal>("way");
    for (const char *command : {"close", "new", "open", "recent file", "import"}) {
        QTest::addRow("%s, Cancel", command) << command << TDialogAnswerer::TDismissal::CancelButton;
        QTest::addRow("%s, Escape", command) << command << TDialogAnswerer::TDismissal::EscapeKey;
        QTest::addRow("%s, close box", command) << command << TDialogAnswerer::TDismissal::CloseBox;
    }
}

void TestDiarySafety::cancelStopsTheCommand() {
    QFETCH(QString, command);
    QFETCH(TDialogAnswerer::TDismissal, way);
    WriteDiaryFile(path("Other.Maplewick"), diaryWithThought("the other diary"));
    auto window = windowOn(diaryWithThought("as saved"));
    const QByteArray saved = FileBytes(path("Diary.Maplewick"));
    const TDiary *diary = window->Diary();
    TDay *day = window->CurrentDay();
    typeThought(*window, " and typed");

    fAnswerer->PushMessageBoxDismissed(way);
    if (command == QLatin1String("close"))
        QVERIFY(!window->close());
    else if (command == QLatin1String("new"))
        Find<QAction>(*window, "MenuItemNew")->trigger();
    else if (command == QLatin1String("open"))
        Find<QAction>(*window, "MenuItemOpenFile")->trigger();
    else if (command == QLatin1String("recent file"))
        Find<QAction>(*window, "MenuItemRecentFile2")->trigger();
    else
        Find<QAction>(*window, "MenuItemImportTasksFromACSVFile")->trigger();

    // One question, then nothing: no dialog, no message, no change.
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    QCOMPARE(fAnswerer->Buttons().value(0), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(window->Diary(), diary);
    QCOMPARE(window->CurrentDay(), day);
    QCOMPARE(thoughts(*window)->toPlainText(), QStringLiteral("as saved and typed"));
    QCOMPARE(window->FileName(), path("Diary.Maplewick"));
    QVERIFY(window->GetDialogUpdated());
    QCOMPARE(ShownTitle(*window), DiaryWindowTitle(path("Diary.Maplewick")) + "*");
    QCOMPARE(FileBytes(path("Diary.Maplewick")), saved);
    QVERIFY(!window->Busy());
}

void TestDiarySafety::unsavedMarkerFollowsTheChangedFlag() {
    auto window = windowOn(diaryWithThought("as saved"));
    const QString title = DiaryWindowTitle(path("Diary.Maplewick"));
    QCOMPARE(ShownTitle(*window), title);
    typeThought(*window, "!");
    QCOMPARE(ShownTitle(*window), title + "*");
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(ShownTitle(*window), title);

    Find<QAbstractButton>(*window, "ButtonAddTask")->click();
    QCOMPARE(ShownTitle(*window), title + "*");
    fAnswerer->PushMessageBox(QMessageBox::No);
    Find<QAction>(*window, "MenuItemNew")->trigger();
    QCOMPARE(ShownTitle(*window), NewDiaryWindowTitle());
    typeThought(*window, "new");
    QCOMPARE(ShownTitle(*window), NewDiaryWindowTitle() + "*");
    fAnswerer->PushMessageBox(QMessageBox::No);
    QVERIFY(window->close());
}

void TestDiarySafety::secondWindowShowsTheFirst() {
    auto first = windowOn(diaryWithThought("first window's"));
    const QString diary = path("Diary.Maplewick");

    // Started with the same last diary: the first window is asked to show
    // it, and the second is not needed (its program ends).
    TmainForm second(FixedClock());
    QVERIFY(second.HandedOver());
    QVERIFY(fAnswerer->Texts().isEmpty());
    QCOMPARE(ShownTitle(second), NewDiaryWindowTitle());

    // Opened with the Open command, also through a symlink: the first window
    // shows it, and the diary shown here stays.
    QVERIFY(::symlink(QFile::encodeName(diary).constData(), QFile::encodeName(path("Link.Maplewick"))) == 0);
    typeThought(second, "kept");
    for (const QString &name : {diary, path("Link.Maplewick")}) {
        fAnswerer->PushMessageBox(QMessageBox::No);
        fAnswerer->PushFileDialog(name);
        Find<QAction>(second, "MenuItemOpenFile")->trigger();
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(fAnswerer->Texts().constLast(), QStringLiteral("Do you want to save the file?"));
        QCOMPARE(thoughts(second)->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(ShownTitle(second), NewDiaryWindowTitle() + "*");
    }

    // Once the first window has closed, the diary opens.
    QVERIFY(first->close());
    fAnswerer->PushMessageBox(QMessageBox::No);
    fAnswerer->PushFileDialog(diary);
    Find<QAction>(second, "MenuItemOpenFile")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(ShownTitle(second), DiaryWindowTitle(diary));
    QCOMPARE(thoughts(second)->toPlainText(), QStringLiteral("first window's"));
}

void TestDiarySafety::saveAsOntoADiaryOpenElsewhereIsRefused() {
    auto first = windowOn(diaryWithThought("first window's"));
    const QByteArray saved = FileBytes(path("Diary.Maplewick"));
    ClearSettings();
    TmainForm second(FixedClock());
    typeThought(second, "second window's");

    fAnswerer->PushFileDialog(path("Diary.Maplewick"));
    fAnswerer->PushMessageBox(QMessageBox::Yes); // the dialog's: replace the existing file?
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    Find<QAction>(second, "MenuItemSaveAs")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().constLast(), OpenElsewhereText(path("Diary.Maplewick")));
    QCOMPARE(FileBytes(path("Diary.Maplewick")), saved);
    QVERIFY(second.FileName().isEmpty());
    QVERIFY(second.GetDialogUpdated());
}

void TestDiarySafety::lockOfAKilledWindowIsTakenOver() {
    const QString diary = path("Diary.Maplewick");
    WriteDiaryFile(diary, diaryWithThought("locked"));
    QProcess holder;
    holder.start(QStringLiteral(CRASH_CHILD), {QStringLiteral("lock"), diary});
    QVERIFY(holder.waitForReadyRead(10000));

    StoreSettings(diary, {});
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    {
        const TmainForm refused(FixedClock());
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(fAnswerer->Texts(), QStringList{OpenElsewhereText(diary)});
    }

    // Killed, the holder leaves its lock file behind: taken over, unasked.
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFile::exists(TDiaryLock::LockFileName(diary)));
    const TmainForm window(FixedClock());
    QCOMPARE(ShownTitle(window), DiaryWindowTitle(diary));
    QCOMPARE(fAnswerer->Texts().size(), 1);
}

void TestDiarySafety::lockFileThatIsNoLock_data() {
    QTest::addColumn<TPlantedLock>("planted");
    QTest::newRow("empty: taken over") << TPlantedLock::Empty;
    QTest::newRow("garbage: taken over") << TPlantedLock::Garbage;
    QTest::newRow("a folder: named") << TPlantedLock::Folder;
}

void TestDiarySafety::lockFileThatIsNoLock() {
    QFETCH(TPlantedLock, planted);
    const QString diary = path("Diary.Maplewick");
    WriteDiaryFile(diary, diaryWithThought("as saved"));
    std::unique_ptr<TLockFile> holder;
    QVERIFY(PlantLock(planted, TDiaryLock::LockFileName(diary), fBench->Folder(), holder));

    StoreSettings(diary, {});
    if (planted == TPlantedLock::Folder)
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    const TmainForm window(FixedClock());
    QVERIFY(fAnswerer->Idle());
    if (planted == TPlantedLock::Folder) {
        // Said as it is, not as a window that has the diary open.
        QCOMPARE(fAnswerer->Texts().size(), 1);
        const QString text = fAnswerer->Texts()[0];
        QVERIFY2(text.contains(TDiaryLock::LockFileName(diary)) && text.contains("is a folder"),
                 qPrintable(text));
        QCOMPARE(ShownTitle(window), NewDiaryWindowTitle());
    } else {
        QVERIFY(fAnswerer->Texts().isEmpty());
        QCOMPARE(ShownTitle(window), DiaryWindowTitle(diary));
    }
}

void TestDiarySafety::changedOnDiskAsks_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("inDiary");  // the diary's file afterwards
    QTest::addColumn<QString>("inBackup"); // today's backup afterwards
    QTest::newRow("replaced, overwrite") << "replace"
                                         << "&Overwrite"
                                         << "mine"
                                         << "theirs";
    QTest::newRow("replaced, save as") << "replace"
                                       << "Save &As..."
                                       << "theirs"
                                       << "";
    QTest::newRow("replaced, cancel") << "replace"
                                      << "Cancel"
                                      << "theirs"
                                      << "";
    QTest::newRow("replaced, escape") << "replace"
                                      << ""
                                      << "theirs"
                                      << "";
    // Same file, same size: only the modification time tells.
    QTest::newRow("written in place, cancel") << "in place"
                                              << "Cancel"
                                              << "as edited"
                                              << "";
    QTest::newRow("written in place, overwrite") << "in place"
                                                 << "&Overwrite"
                                                 << "mine"
                                                 << "as edited";
}

void TestDiarySafety::changedOnDiskAsks() {
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(QString, inDiary);
    QFETCH(QString, inBackup);
    const QString diary = path("Diary.Maplewick");
    auto window = windowOn(diaryWithThought("as opened"));
    thoughts(*window)->clear();
    typeThought(*window, "mine");

    // Another program (a file-sync tool, a copy from another machine) writes
    // the diary: a new file under its name, or the same file rewritten.
    if (change == QLatin1String("replace")) {
        WriteDiaryFile(diary, diaryWithThought("theirs"));
    } else {
        const QByteArray bytes = test::WriteToBytes(diaryWithThought("as edited"));
        QCOMPARE(bytes.size(), FileBytes(diary).size());
        QFile file(diary);
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    const QByteArray theirs = FileBytes(diary);

    if (answer.isEmpty())
        fAnswerer->PushMessageBoxDismissed(TDialogAnswerer::TDismissal::EscapeKey);
    else
        fAnswerer->PushMessageBoxButton(answer);
    if (answer == QLatin1String("Save &As..."))
        fAnswerer->PushFileDialog(path("Mine.Maplewick"));
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QVERIFY(fAnswerer->Idle());
    // The file was read whole, so Merge... is offered too.
    QCOMPARE(fAnswerer->Texts(), QStringList{ChangedOnDiskText(diary, true)});

    QCOMPARE(savedThought(diary), inDiary);
    if (inBackup.isEmpty())
        QVERIFY(!QFile::exists(path("2026-03-12--Diary.Maplewick")));
    else
        QCOMPARE(savedThought(path("2026-03-12--Diary.Maplewick")), inBackup);
    if (answer == QLatin1String("Save &As...")) {
        QCOMPARE(window->FileName(), path("Mine.Maplewick"));
        QCOMPARE(savedThought(path("Mine.Maplewick")), QStringLiteral("mine"));
        QCOMPARE(FileBytes(diary), theirs);
    }
    const bool saved = answer == QLatin1String("&Overwrite") || answer == QLatin1String("Save &As...");
    QCOMPARE(window->GetDialogUpdated(), !saved);
    QVERIFY(!window->Busy());
}

void TestDiarySafety::ownSavesAreNoChange() {
    auto window = windowOn(diaryWithThought("one"));
    for (const char *more : {" two", " three"}) {
        typeThought(*window, more);
        Find<QAction>(*window, "MenuItemSave")->trigger();
        QVERIFY(!window->GetDialogUpdated());
    }
    QCOMPARE(savedThought(path("Diary.Maplewick")), QStringLiteral("one two three"));
}

void TestDiarySafety::saveOfAMissingFileKeepsTodaysBackup() {
    // The diary was moved away while the window had it open.
    auto window = windowOn(diaryWithThought("as opened"));
    WriteDiaryFile(path("2026-03-12--Diary.Maplewick"), diaryWithThought("earlier today"));
    QVERIFY(QFile::rename(path("Diary.Maplewick"), path("Moved.Maplewick")));
    typeThought(*window, " again");
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(savedThought(path("Diary.Maplewick")), QStringLiteral("as opened again"));
    QCOMPARE(savedThought(path("2026-03-12--Diary.Maplewick")), QStringLiteral("earlier today"));
    QCOMPARE(savedThought(path("Moved.Maplewick")), QStringLiteral("as opened"));
}

void TestDiarySafety::backupThatCannotBeMadeAsks_data() {
    QTest::addColumn<QString>("answer"); // a button's text; empty: Escape
    QTest::newRow("cancel") << "Cancel";
    QTest::newRow("escape") << "";
    QTest::newRow("save without the backup") << kSaveWithoutBackupButton;
}

void TestDiarySafety::backupThatCannotBeMadeAsks() {
    QFETCH(QString, answer);
    const QString diary = path("Diary.Maplewick");
    const QString todaysBackup = path("2026-03-12--Diary.Maplewick");
    const QString expiredBackup = path("2026-03-07--Diary.Maplewick");
    WriteDiaryFile(diary, diaryWithThought("as saved"));
    WriteDiaryFile(todaysBackup, diaryWithThought("earlier today"));
    WriteDiaryFile(expiredBackup, diaryWithThought("five days old"));
    const QByteArray saved = FileBytes(diary);
    StoreSettings(diary, {});

    // No hard links, and the disk fills up while the backup is copied.
    TEnvironment environment = FixedClock();
    environment.hardLink = [](const QString &, const QString &) { return false; };
    environment.copy = [](const QString &, const QString &aCopy) {
        return WriteFileBytes(aCopy, "the first part") ? ENOSPC : EIO;
    };
    TmainForm window(environment);
    typeThought(window, " and typed");
    const QStringList before = FolderEntries(fBench->Folder());

    QString text;
    QString defaultButton;
    bool normalCursor = false;
    fAnswerer->Push([&](QWidget *aDialog) {
        auto *box = qobject_cast<QMessageBox *>(aDialog);
        if (!box) {
            aDialog->close();
            return;
        }
        text = box->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        normalCursor = QGuiApplication::overrideCursor() &&
                       QGuiApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        if (answer.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer) {
                button->click();
                return;
            }
        }
        box->close();
    });
    Find<QAction>(window, "MenuItemSave")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(text, NoBackupText(diary, true, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCOMPARE(defaultButton, QStringLiteral("Cancel"));
    QVERIFY(normalCursor);

    const bool saves = answer == kSaveWithoutBackupButton;
    if (saves)
        QCOMPARE(savedThought(diary), QStringLiteral("as saved and typed"));
    else
        QCOMPARE(FileBytes(diary), saved);
    QCOMPARE(savedThought(todaysBackup), QStringLiteral("earlier today"));
    QCOMPARE(savedThought(expiredBackup), QStringLiteral("five days old"));
    QCOMPARE(FolderEntries(fBench->Folder()), before);
    QCOMPARE(window.GetDialogUpdated(), !saves);
    QCOMPARE(ShownTitle(window), DiaryWindowTitle(diary) + (saves ? "" : "*"));
    QCOMPARE(thoughts(window)->toPlainText(), QStringLiteral("as saved and typed"));
    QVERIFY(!window.Busy());
}

void TestDiarySafety::recoveryFileFollowsTheChanges() {
    const QString diary = path("Diary.Maplewick");
    auto window = windowOn(diaryWithThought("as saved"));
    QVERIFY(recoveryFiles().isEmpty());

    // Typed, not yet committed: kept a moment later, only the day changed.
    typeThought(*window, " and typed");
    QTRY_COMPARE(recoveryFiles().size(), 1);
    TDiary kept = keptIn(recoveryFiles().constFirst());
    QCOMPARE(kept.fCopyright, diary);
    QCOMPARE(kept.fDB.size(), std::size_t(1));
    QCOMPARE(kept.fDB[0]->fThoughts, QStringLiteral("as saved and typed"));

    // Another day changed: both are kept, within a few seconds.
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 1));
    typeThought(*window, "March 1");
    QTRY_VERIFY_WITH_TIMEOUT(keptIn(recoveryFiles().value(0)).fDB.size() == 2, 10000);

    // A save or a No at closing removes it.
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QVERIFY(recoveryFiles().isEmpty());
    typeThought(*window, " again");
    QTRY_COMPARE(recoveryFiles().size(), 1);
    fAnswerer->PushMessageBox(QMessageBox::No);
    QVERIFY(window->close());
    QVERIFY(recoveryFiles().isEmpty());
    QCOMPARE(savedThought(diary), QStringLiteral("as saved and typed"));
}

void TestDiarySafety::recoveryAfterKill_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("recovered") << QMessageBox::Yes;
    QTest::newRow("discarded") << QMessageBox::No;
}

void TestDiarySafety::recoveryAfterKill() {
    QFETCH(QMessageBox::StandardButton, answer);
    const QString diary = path("Diary.Maplewick");
    TDiary saved = diaryWithThought("as saved");
    saved.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 1)));
    saved.fDB.back()->fLunch = QStringLiteral("another day");
    WriteDiaryFile(diary, saved);
    const QByteArray savedBytes = FileBytes(diary);
    StoreSettings(diary, {});

    // A window types into today's day and is killed.
    QProcess child;
    child.start(QStringLiteral(CRASH_CHILD), {QStringLiteral("edit")});
    QVERIFY(child.waitForReadyRead(20000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(recoveryFiles().size(), 1);

    fAnswerer->PushMessageBox(answer);
    TmainForm window(FixedClock());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 1);
    QVERIFY2(fAnswerer->Texts()[0].contains(diary), qPrintable(fAnswerer->Texts()[0]));
    QCOMPARE(FileBytes(diary), savedBytes);
    const TDay &today = *window.CurrentDay();
    if (answer == QMessageBox::Yes) {
        QCOMPARE(today.fThoughts, QStringLiteral("as saved typed before the kill!"));
        QCOMPARE(thoughts(window)->toPlainText(), today.fThoughts);
        QCOMPARE(today.fWeightAtMorning, 81.5);
        QCOMPARE(today.fTasks.size(), std::size_t(1));
        QCOMPARE(window.Diary()->fDB.size(), std::size_t(2)); // the other day as it was
        QVERIFY(window.GetDialogUpdated());
        QCOMPARE(ShownTitle(window), DiaryWindowTitle(diary) + "*");
        QCOMPARE(recoveryFiles().size(), 1); // still kept until saved
        Find<QAction>(window, "MenuItemSave")->trigger();
        QCOMPARE(savedThought(diary), QStringLiteral("as saved typed before the kill!"));
        QVERIFY(recoveryFiles().isEmpty());
    } else {
        QCOMPARE(today.fThoughts, QStringLiteral("as saved"));
        QVERIFY(today.fTasks.empty());
        QVERIFY(!window.GetDialogUpdated());
        QVERIFY(recoveryFiles().isEmpty());
    }
}

void TestDiarySafety::keptChangesOfADiaryOpenedLater() {
    // A killed window had Other.Maplewick open; this one starts with another
    // diary and is asked when it opens that one.
    const QString other = path("Other.Maplewick");
    WriteDiaryFile(other, diaryWithThought("other as saved"));
    leaveRecoveryFile(other, diaryWithThought("other as typed"));
    auto window = windowOn(diaryWithThought("as saved"));
    QVERIFY(!window->GetDialogUpdated());

    fAnswerer->PushFileDialog(other);
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    Find<QAction>(*window, "MenuItemOpenFile")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(window->FileName(), other);
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("other as typed"));
    QVERIFY(window->GetDialogUpdated());
}

void TestDiarySafety::keptChangesWithoutTheirDiary_data() {
    QTest::addColumn<QString>("diary");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("a new diary, recovered") << "" << QMessageBox::Yes;
    QTest::newRow("a new diary, discarded") << "" << QMessageBox::No;
    QTest::newRow("a diary that is gone, recovered") << "Gone.Maplewick" << QMessageBox::Yes;
    QTest::newRow("a diary that is gone, discarded") << "Gone.Maplewick" << QMessageBox::No;
}

void TestDiarySafety::keptChangesWithoutTheirDiary() {
    QFETCH(QString, diary);
    QFETCH(QMessageBox::StandardButton, answer);
    const QString gone = diary.isEmpty() ? QString() : path(diary);
    const QString file = leaveRecoveryFile(gone, diaryWithThought("typed into it"));
    const QString when = QLocale().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);

    // The last diary opens as usual; then the kept days are offered, into a
    // new diary, since the one open is unchanged.
    fAnswerer->PushMessageBox(answer);
    auto window = windowOn(diaryWithThought("as saved"));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(),
             QStringList{gone.isEmpty() ? KeptNewDiaryText(when) : KeptChangesOfGoneDiaryText(when, gone)});
    QVERIFY(recoveryFiles().isEmpty() == (answer == QMessageBox::No));
    if (answer == QMessageBox::Yes) {
        QVERIFY(window->FileName().isEmpty());
        QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("typed into it"));
        QCOMPARE(ShownTitle(*window), NewDiaryWindowTitle() + "*");
    } else {
        QCOMPARE(window->FileName(), path("Diary.Maplewick"));
        QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("as saved"));
        QVERIFY(!window->GetDialogUpdated());
    }
    QCOMPARE(savedThought(path("Diary.Maplewick")), QStringLiteral("as saved"));
}

void TestDiarySafety::damagedRecoveryFileIsNeverApplied_data() {
    QTest::addColumn<bool>("garbage"); // else: a whole file cut in its second day
    QTest::newRow("garbage") << true;
    QTest::newRow("cut in its second day") << false;
}

void TestDiarySafety::damagedRecoveryFileIsNeverApplied() {
    QFETCH(bool, garbage);
    const QString diary = path("Diary.Maplewick");
    TDiary twoDays = diaryWithThought("kept, first day");
    twoDays.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 11)));
    twoDays.fDB.back()->fThoughts = QString(200, QLatin1Char('x'));
    const QString file = leaveRecoveryFile(diary, twoDays);
    const QByteArray whole = FileBytes(file);
    const QByteArray damaged =
        garbage ? QByteArray("garbage, not a diary at all") : whole.left(whole.size() - 100);
    QVERIFY(WriteFileBytes(file, damaged));

    WriteDiaryFile(diary, diaryWithThought("as saved"));
    StoreSettings(diary, {});
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    TmainForm window(FixedClock());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{DamagedRecoveryText(diary, file + ".damaged")});
    QCOMPARE(window.CurrentDay()->fThoughts, QStringLiteral("as saved"));
    QVERIFY(!window.GetDialogUpdated());
    QCOMPARE(FileBytes(file + ".damaged"), damaged);
    QVERIFY(recoveryFiles().isEmpty());
}

void TestDiarySafety::keptChangesUnderAnotherNameOfADiary_data() {
    QTest::addColumn<bool>("retargeted"); // the link names another diary now
    QTest::addColumn<QString>("start");   // the diary the window starts with
    QTest::newRow("the same file through a symlink") << false << "Diary.Maplewick";
    QTest::newRow("another diary now, found with the old one") << true << "Diary.Maplewick";
    QTest::newRow("another diary now, at start-up") << true << "Unrelated.Maplewick";
}

void TestDiarySafety::keptChangesUnderAnotherNameOfADiary() {
    QFETCH(bool, retargeted);
    QFETCH(QString, start);
    // A window had the diary open through the link Link.Maplewick.
    const QString diary = path("Diary.Maplewick");
    const QString link = path("Link.Maplewick");
    WriteDiaryFile(diary, diaryWithThought("as saved"));
    QCOMPARE(::symlink(QFile::encodeName(diary).constData(), QFile::encodeName(link).constData()), 0);
    const QString file = leaveRecoveryFile(link, diaryWithThought("typed through the link"));
    const QString when = QLocale().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);
    if (retargeted) {
        WriteDiaryFile(path("Another.Maplewick"), diaryWithThought("another diary"));
        QVERIFY(QFile::remove(link));
        QCOMPARE(::symlink(QFile::encodeName(path("Another.Maplewick")).constData(),
                           QFile::encodeName(link).constData()),
                 0);
    }

    // Offered for the diary the link names, by name, never as a file that
    // no longer exists.
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    auto window = windowOn(start == QLatin1String("Diary.Maplewick") ? diaryWithThought("as saved")
                                                                     : diaryWithThought("unrelated"),
                           start);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{retargeted ? KeptChangesOfAnotherDiaryText(when, link)
                                                        : KeptChangesText(when, diary)});
    QCOMPARE(window->FileName(), retargeted ? link : diary);
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("typed through the link"));
    QVERIFY(window->GetDialogUpdated());

    // Kept from now on as that diary's, and saved into it.
    typeThought(*window, " and on");
    QTRY_COMPARE(recoveryFiles().size(), 1);
    QTRY_COMPARE(keptIn(recoveryFiles()[0]).fCopyright, window->FileName());
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(savedThought(window->FileName()), QStringLiteral("typed through the link and on"));
    QVERIFY(recoveryFiles().isEmpty());
}

void TestDiarySafety::unusableRecoveryFolderIsSaidOnce() {
    // No recovery folder can be made: a file has the name of a folder on its
    // way.
    const QTemporaryDir state;
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QVERIFY(WriteFileBytes(state.filePath("Orvalen"), "a file"));
    auto window = windowOn(diaryWithThought("as saved"));

    fAnswerer->PushMessageBox(QMessageBox::Ok);
    typeThought(*window, " typed");
    QTRY_VERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 1);
    const QString text = fAnswerer->Texts()[0];
    QVERIFY2(text.startsWith("Crash recovery can not keep unsaved changes") && text.contains(state.path()),
             qPrintable(text));
    // Once: the typing goes on undisturbed, and the diary saves as usual.
    QTest::qWait(3500);
    typeThought(*window, " more");
    QTest::qWait(3500);
    QCOMPARE(fAnswerer->Texts().size(), 1);
    Find<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(savedThought(path("Diary.Maplewick")), QStringLiteral("as saved typed more"));
    qputenv("XDG_STATE_HOME", previous);
}

QTEST_MAIN(TestDiarySafety)
#include "tst_diary_safety.moc"
