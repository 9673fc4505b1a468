// Maplewick Classic's safety nets, driven as a user would: Cancel at the save
// question, the unsaved marker, one window per diary (the same lock as
// Maplewick's), a diary changed on disk, and a symlinked diary.

#include "classic/UnitMainForm.h"
#include "common/DiaryFileTexts.h"
#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/PlantedLocks.h"
#include "tests/support/WindowTitle.h"
#include "tests/support/WriteFaults.h"
#include "utils/DiaryLock.h"
#include "utils/mwFileUtils.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <memory>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;
using classic::TmainForm;

namespace {

const QString kQuestion = QStringLiteral("Do you want to save the file?");

TDateTime fixedNow() {
    return FromQDateTime(QDateTime(QDate(2023, 3, 7), QTime(10, 0)));
}

QPlainTextEdit *thoughts(QWidget &aWindow) {
    return aWindow.findChild<QPlainTextEdit *>(QStringLiteral("RichEditThoughts"));
}

void typeThought(QWidget &aWindow, const QString &aText) {
    thoughts(aWindow)->moveCursor(QTextCursor::End);
    QTest::keyClicks(thoughts(aWindow), aText);
}

classic::TDiary diaryWithThought(const QString &aThought) {
    classic::TDiary diary;
    diary.fDB.push_back(std::make_unique<classic::TDay>(fixedNow()));
    diary.fDB.back()->fThoughts = aThought;
    return diary;
}

QString savedThought(const QString &aFileName) {
    classic::TDiary diary;
    if (!classic::ReadDiaryFile(aFileName, diary) || diary.fDB.empty())
        return QStringLiteral("<unreadable>");
    return diary.fDB.front()->fThoughts;
}

template <class T> T *child(QWidget &aWindow, const char *aName) {
    return aWindow.findChild<T *>(QString::fromLatin1(aName));
}

} // namespace

class TestClassicSafety : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancelStopsTheCommand_data();
    void cancelStopsTheCommand();
    void unsavedMarkerFollowsTheForm();
    void diaryOpenElsewhereIsRefused();
    void lockFileThatIsNoLock_data();
    void lockFileThatIsNoLock();
    void changedOnDiskAsks_data();
    void changedOnDiskAsks();
    void symlinkedDiaryIsWrittenThrough();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }
    // Writes aDiary as aName and starts a window that reopens it.
    std::unique_ptr<TmainForm> windowOn(const classic::TDiary &aDiary,
                                        const QString &aName = "Diary.Maplewick");

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestClassicSafety::init() {
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
    TMWFileUtils::WriteLastFilenameIntoRegistry(QString(), kSettingsKey);
}

void TestClassicSafety::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    fAnswerer.reset();
    fDir.reset();
}

std::unique_ptr<TmainForm> TestClassicSafety::windowOn(const classic::TDiary &aDiary, const QString &aName) {
    classic::WriteDiaryFile(path(aName), aDiary);
    TMWFileUtils::WriteLastFilenameIntoRegistry(path(aName), kSettingsKey);
    return std::make_unique<TmainForm>(TEnvironment{.now = fixedNow});
}

void TestClassicSafety::cancelStopsTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TDialogAnswerer::TDismissal>("way");
    for (const char *command : {"close", "new", "open"}) {
        QTest::addRow("%s, Cancel", command) << command << TDialogAnswerer::TDismissal::CancelButton;
        QTest::addRow("%s, Escape", command) << command << TDialogAnswerer::TDismissal::EscapeKey;
        QTest::addRow("%s, close box", command) << command << TDialogAnswerer::TDismissal::CloseBox;
    }
}

void TestClassicSafety::cancelStopsTheCommand() {
    QFETCH(QString, command);
    QFETCH(TDialogAnswerer::TDismissal, way);
    auto window = windowOn(diaryWithThought("as saved"));
    const QByteArray saved = FileBytes(path("Diary.Maplewick"));
    const classic::TDiary *diary = window->Diary();
    typeThought(*window, " and typed");

    fAnswerer->PushMessageBoxDismissed(way);
    if (command == QLatin1String("close"))
        QVERIFY(!window->close());
    else if (command == QLatin1String("new"))
        child<QAction>(*window, "MenuItemNew")->trigger();
    else
        child<QAction>(*window, "MenuItemOpenFile")->trigger();

    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kQuestion});
    QCOMPARE(fAnswerer->Buttons().value(0), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(window->Diary(), diary);
    QCOMPARE(thoughts(*window)->toPlainText(), QStringLiteral("as saved and typed"));
    QCOMPARE(ShownTitle(*window), DiaryWindowTitle(path("Diary.Maplewick")) + "*");
    QCOMPARE(FileBytes(path("Diary.Maplewick")), saved);
    QVERIFY(!window->Busy());
}

void TestClassicSafety::unsavedMarkerFollowsTheForm() {
    auto window = windowOn(diaryWithThought("as saved"));
    const QString title = DiaryWindowTitle(path("Diary.Maplewick"));
    QCOMPARE(ShownTitle(*window), title);
    typeThought(*window, "!");
    QCOMPARE(ShownTitle(*window), title + "*");
    QTest::keyClick(thoughts(*window), Qt::Key_Backspace); // undone by hand: as saved again
    QCOMPARE(ShownTitle(*window), title);

    // Taken into the day at a date switch, the change stays unsaved.
    typeThought(*window, "!");
    child<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2023, 3, 8));
    QCOMPARE(ShownTitle(*window), title + "*");
    QVERIFY(window->HasUnsavedChanges());
    child<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(ShownTitle(*window), title);
    QVERIFY(!window->HasUnsavedChanges());
    QCOMPARE(savedThought(path("Diary.Maplewick")), QStringLiteral("as saved!"));
}

void TestClassicSafety::diaryOpenElsewhereIsRefused() {
    // A Maplewick window (or another Classic one) has the diary open.
    const QString diary = path("Diary.Maplewick");
    classic::WriteDiaryFile(diary, diaryWithThought("open elsewhere"));
    TDiaryLock elsewhere(diary);
    QCOMPARE(elsewhere.TryLock(), TDiaryLock::TResult::Held);

    TMWFileUtils::WriteLastFilenameIntoRegistry(diary, kSettingsKey);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    TmainForm window(TEnvironment{.now = fixedNow});
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{OpenElsewhereText(diary)});
    QVERIFY(window.FileName().isEmpty());

    // Neither opened nor written over by Save As.
    typeThought(window, "mine");
    const QByteArray theirs = FileBytes(diary);
    fAnswerer->PushFileDialog(diary);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    child<QAction>(window, "MenuItemSaveAs")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().constLast(), OpenElsewhereText(diary));
    QVERIFY(window.FileName().isEmpty());
    QCOMPARE(FileBytes(diary), theirs);
}

void TestClassicSafety::lockFileThatIsNoLock_data() {
    QTest::addColumn<TPlantedLock>("planted");
    QTest::newRow("empty: taken over") << TPlantedLock::Empty;
    QTest::newRow("a folder: named") << TPlantedLock::Folder;
}

void TestClassicSafety::lockFileThatIsNoLock() {
    QFETCH(TPlantedLock, planted);
    const QString diary = path("Diary.Maplewick");
    classic::WriteDiaryFile(diary, diaryWithThought("as saved"));
    std::unique_ptr<TLockFile> holder;
    QVERIFY(PlantLock(planted, TDiaryLock::LockFileName(diary), fDir->path(), holder));

    TMWFileUtils::WriteLastFilenameIntoRegistry(diary, kSettingsKey);
    if (planted == TPlantedLock::Folder)
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    TmainForm window(TEnvironment{.now = fixedNow});
    QVERIFY(fAnswerer->Idle());
    if (planted == TPlantedLock::Folder) {
        QCOMPARE(fAnswerer->Texts().size(), 1);
        const QString text = fAnswerer->Texts()[0];
        QVERIFY2(text.contains(TDiaryLock::LockFileName(diary)) && text.contains("is a folder"),
                 qPrintable(text));
        QVERIFY(window.FileName().isEmpty());
    } else {
        QVERIFY(fAnswerer->Texts().isEmpty());
        QCOMPARE(window.FileName(), diary);
        QCOMPARE(thoughts(window)->toPlainText(), QStringLiteral("as saved"));
    }
}

void TestClassicSafety::changedOnDiskAsks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("inFile");
    QTest::newRow("overwrite") << "&Overwrite"
                               << "mine";
    QTest::newRow("cancel") << "Cancel"
                            << "theirs";
}

void TestClassicSafety::changedOnDiskAsks() {
    QFETCH(QString, answer);
    QFETCH(QString, inFile);
    const QString diary = path("Diary.Maplewick");
    auto window = windowOn(diaryWithThought("as opened"));
    thoughts(*window)->clear();
    typeThought(*window, "mine");
    classic::WriteDiaryFile(diary, diaryWithThought("theirs"));

    fAnswerer->PushMessageBoxButton(answer);
    child<QAction>(*window, "MenuItemSave")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{ChangedOnDiskText(diary)});
    QCOMPARE(savedThought(diary), inFile);
    QCOMPARE(window->HasUnsavedChanges(), inFile != QLatin1String("mine"));
}

void TestClassicSafety::symlinkedDiaryIsWrittenThrough() {
    QVERIFY(QDir(fDir->path()).mkdir("real"));
    classic::WriteDiaryFile(path("real/Diary.Maplewick"), diaryWithThought("as saved"));
    QVERIFY(::symlink(QFile::encodeName(path("real/Diary.Maplewick")).constData(),
                      QFile::encodeName(path("Link.Maplewick")).constData()) == 0);
    TMWFileUtils::WriteLastFilenameIntoRegistry(path("Link.Maplewick"), kSettingsKey);
    TmainForm window(TEnvironment{.now = fixedNow});
    typeThought(window, " and saved");
    child<QAction>(window, "MenuItemSave")->trigger();
    QVERIFY(QFileInfo(path("Link.Maplewick")).isSymLink());
    QCOMPARE(savedThought(path("real/Diary.Maplewick")), QStringLiteral("as saved and saved"));
}

QTEST_MAIN(TestClassicSafety)
#include "tst_classic_safety.moc"
