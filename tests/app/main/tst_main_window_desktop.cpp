// Maplewick as a desktop program: the diary named on the command line, the
// window's place remembered and kept on the screen with its frame, the room
// Find takes, the last file that became a folder, and the date picker's
// years in every locale and before the year 100. The suite runs at scale 1
// and again at scale 2 on a 1920 x 1080 screen.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"
#include "utils/NativeFileNames.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <cstdio>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

class TestMainWindowDesktop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileFromCommandLine_data();
    void fileFromCommandLine();
    void firstStartFitsTheScreen();
    void placementRemembered_data();
    void placementRemembered();
    void storedPlacementFitsSmallerScreen();
    void frameInsideTheScreen_data();
    void frameInsideTheScreen();
    void findTakesRoomFromThePages();
    void lastFileThatIsAFolderIsDropped();
    void pickerShowsFourDigitYears_data();
    void pickerShowsFourDigitYears();

private:
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestMainWindowDesktop::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestMainWindowDesktop::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QLocale::setDefault(QLocale::c());
}

void TestMainWindowDesktop::fileFromCommandLine_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the path
    QTest::newRow("a diary") << "diary" << QString();
    QTest::newRow("missing") << "missing"
                             << "File %1 does not exist.";
    QTest::newRow("garbage") << "garbage"
                             << "File %1 can not be opened! A new file will be opened!";
    QTest::newRow("a folder") << "folder"
                              << "File %1 can not be opened! A new file will be opened!";
    // Beside a diary under its name's U+FFFD spelling, which is another file.
    QTest::newRow("a name that is not UTF-8")
        << "not UTF-8"
        << "File %1 can not be opened: its name is not valid UTF-8 (shown here with \uFFFD). Rename the file "
           "to open it. A new file will be opened!";
}

void TestMainWindowDesktop::fileFromCommandLine() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // The last diary, which the command line's file replaces.
    TDiary last;
    last.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 1)));
    last.fDB.back()->fThoughts = QStringLiteral("the last diary");
    const QString lastPath = fDir->filePath(QStringLiteral("Last.Maplewick"));
    WriteDiaryFile(lastPath, last);
    StoreSettings(lastPath, {lastPath});

    const QString path = fDir->filePath(FileNameFromNative(
        "Given " + (kind == QLatin1String("not UTF-8") ? QByteArray("\xfc") : kind.toUtf8()) + ".Maplewick"));
    if (kind == QLatin1String("diary")) {
        TDiary given;
        given.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
        given.fDB.back()->fThoughts = QStringLiteral("the given diary");
        WriteDiaryFile(path, given);
    } else if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x0a\x00\x00\x00\xff\xff\xff\xff garbage");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("not UTF-8")) {
        TDiary given;
        given.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
        WriteDiaryFile(fDir->filePath("given"), given);
        QVERIFY(::rename(QFile::encodeName(fDir->filePath("given")).constData(),
                         NativeFileName(path).constData()) == 0);
        TDiary other;
        other.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
        other.fDB.back()->fThoughts = QStringLiteral("another diary");
        WriteDiaryFile(DisplayFileName(path), other);
    }
    if (!message.isEmpty())
        fAnswerer->PushMessageBox(QMessageBox::Ok);

    TmainForm window(FixedClock(), nullptr, path);
    QVERIFY(fAnswerer->Idle());
    if (message.isEmpty()) {
        QCOMPARE(window.FileName(), path);
        QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: ") + path);
        QCOMPARE(window.CurrentDay()->fThoughts, QStringLiteral("the given diary"));
        QCOMPARE(TMWFileUtils::RecentFiles[0], path);
        QCOMPARE(TMWFileUtils::RecentFiles[1], lastPath);
    } else {
        QCOMPARE(fAnswerer->Texts(), QStringList{message.arg(DisplayFileName(path))});
        QVERIFY2(window.FileName().isEmpty(), "a new diary instead, not the last one");
        QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
        QCOMPARE(window.Diary()->fDB.size(), std::size_t(1));
        QCOMPARE(TMWFileUtils::RecentFiles[0], lastPath);
    }
}

namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Everything of the window is on the screen: frame, menu bar and bottom edge.
void checkWholeWindowShown(const TmainForm &aWindow) {
    QVERIFY2(availableArea().contains(aWindow.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                               .arg(aWindow.x())
                                                                               .arg(aWindow.y())
                                                                               .arg(aWindow.width())
                                                                               .arg(aWindow.height())));
    const QRect menu(aWindow.menuBar()->mapTo(&aWindow, QPoint(0, 0)), aWindow.menuBar()->size());
    QVERIFY(aWindow.rect().contains(menu));
    QVERIFY(aWindow.menuBar()->isVisible());
}

void storeGeometry(const QByteArray &aGeometry) {
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("WindowGeometry"), aGeometry);
}

} // namespace

void TestMainWindowDesktop::firstStartFitsTheScreen() {
    TmainForm window(FixedClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkWholeWindowShown(window);
    // The documented size below the menu bar, or as much of it as the screen
    // has (once the window is framed).
    const auto client = [&] { return QSize(window.width(), window.height() - window.menuBar()->height()); };
    const QMargins frame = window.windowHandle()->frameMargins();
    QTRY_VERIFY(client().width() >= std::min(788, availableArea().width() - frame.left() - frame.right()));
    QTRY_VERIFY(client().height() >= std::min(542, availableArea().height() - frame.top() - frame.bottom() -
                                                       window.menuBar()->height()));
    // Whatever the content needs beyond the screen's size can be scrolled to.
    auto *scroll = Find<QScrollArea>(window, "ScrollAreaWindow");
    QVERIFY(scroll);
    const QSize content = scroll->widget()->minimumSizeHint();
    QCOMPARE(scroll->horizontalScrollBar()->isVisible(), content.width() > scroll->viewport()->width());
}

void TestMainWindowDesktop::placementRemembered_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("size and position") << false;
    QTest::newRow("maximised") << true;
}

void TestMainWindowDesktop::placementRemembered() {
    QFETCH(bool, maximised);
    const QRect placed(40, 30, 700, 480);
    {
        TmainForm window(FixedClock());
        window.setGeometry(placed);
        if (maximised)
            window.showMaximized();
        else
            window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
    }
    TmainForm window(FixedClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.isMaximized(), maximised);
    if (!maximised)
        QCOMPARE(window.geometry(), placed);
    QVERIFY(window.close());
    TmainForm again(FixedClock());
    QCOMPARE(again.normalGeometry(), placed);
}

void TestMainWindowDesktop::storedPlacementFitsSmallerScreen() {
    // Stored on a large desktop: far right and below, larger than this screen.
    QByteArray large;
    {
        QMainWindow elsewhere;
        elsewhere.setGeometry(1700, 900, 1500, 1000);
        large = elsewhere.saveGeometry();
    }
    storeGeometry(large);
    TmainForm window(FixedClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20); // the second fit, once the window is shown
    checkWholeWindowShown(window);
    QVERIFY(window.width() <= availableArea().width());
    QVERIFY(window.height() <= availableArea().height());
}

namespace {

// A window manager that frames a window once it is shown, as the real ones do.
// (The offscreen platform keeps a frame of its own, 2 pixels wide, on the
// screen: frames here are at least as wide.)
const QMargins kThinFrame(2, 10, 2, 3);

TEnvironment framedBy(QMargins aFrame) {
    TEnvironment environment = FixedClock();
    environment.windowFrame = [aFrame](bool aShown) { return aShown ? aFrame : QMargins(); };
    return environment;
}

QByteArray geometryOf(const QRect &aClient) {
    QMainWindow elsewhere;
    elsewhere.setGeometry(aClient);
    return elsewhere.saveGeometry();
}

} // namespace

void TestMainWindowDesktop::frameInsideTheScreen_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("fillsTheHeight"); // wanted more than the screen has
    // A thin frame (less than the window guesses before it is framed) and a
    // thick one (more).
    const QList<std::pair<const char *, QMargins>> frames = {{"thin frame", kThinFrame},
                                                             {"thick frame", QMargins(4, 40, 4, 4)}};
    for (const auto &[name, frame] : frames) {
        QTest::addRow("first start, %s", name) << frame << QByteArray() << false;
        // Stored by a window whose title bar was above the screen.
        QTest::addRow("stored at the top edge, %s", name)
            << frame << geometryOf(QRect(60, 0, 300, 200)) << false;
        QTest::addRow("stored larger than the screen, %s", name)
            << frame << geometryOf(QRect(0, 0, 3000, 2000)) << true;
    }
}

void TestMainWindowDesktop::frameInsideTheScreen() {
    QFETCH(QMargins, frame);
    QFETCH(QByteArray, stored);
    QFETCH(bool, fillsTheHeight);
    if (!stored.isEmpty())
        storeGeometry(stored);
    TmainForm window(framedBy(frame));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto framed = [&] { return window.geometry().marginsAdded(frame); };
    QTRY_VERIFY2(availableArea().contains(framed()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(framed().x())
                                                                    .arg(framed().y())
                                                                    .arg(framed().width())
                                                                    .arg(framed().height())));
    // No room given away to the guess made before the window was framed.
    if (fillsTheHeight)
        QTRY_COMPARE(framed().height(), availableArea().height());
    QVERIFY(window.menuBar()->isVisible());
}

void TestMainWindowDesktop::findTakesRoomFromThePages() {
    TDiary diary;
    for (int day = 1; day <= 20; ++day) {
        diary.fDB.push_back(std::make_unique<TDay>(At(2026, 2, day)));
        diary.fDB.back()->fThoughts = QStringLiteral("Coffee at the caf\u00e9, day %1").arg(day);
    }
    const QString path = fDir->filePath(QStringLiteral("Diary.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});
    const TEnvironment framed = framedBy(kThinFrame);
    QRect before;
    {
        TmainForm window(framed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(availableArea().contains(window.geometry().marginsAdded(kThinFrame)));
        before = window.geometry();
        Find<QAction>(window, "MenuItemFind")->trigger();
        QTest::keyClicks(Find<QLineEdit>(window, "EditSearch"), QStringLiteral("cafe"));
        auto *list = Find<QTreeView>(window, "ListViewSearchResults");
        QTRY_COMPARE(list->model()->rowCount(), 20);
        QCOMPARE(window.geometry(), before);
        // A quarter of the window's height, at any scale.
        const auto rowsShown = [&] { return list->viewport()->height() / list->sizeHintForRow(0); };
        QVERIFY2(list->height() >= window.height() / 4, qPrintable(QString::number(list->height())));
        QVERIFY2(rowsShown() >= 5, qPrintable(QString::number(rowsShown())));
        // and it follows the window.
        const int shown = rowsShown();
        window.resize(window.width(), window.height() + 8 * list->sizeHintForRow(0));
        QTRY_VERIFY(rowsShown() > shown);
        window.resize(before.size());
        QVERIFY(window.close());
    }
    // The size before Find is what the next start opens with.
    TmainForm again(framed);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QTRY_COMPARE(again.geometry(), before);
}

void TestMainWindowDesktop::lastFileThatIsAFolderIsDropped() {
    const QString folder = fDir->filePath(QStringLiteral("Diary.Maplewick"));
    QVERIFY(QDir().mkpath(folder));
    StoreSettings(folder, {folder});
    TmainForm window(FixedClock());
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), "no message for a folder");
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QVERIFY(window.FileName().isEmpty());
}

void TestMainWindowDesktop::pickerShowsFourDigitYears_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_US") << "en_US" << QDate(2026, 12, 20) << "12/20/2026";
    QTest::newRow("de_DE") << "de_DE" << QDate(2026, 12, 20) << "20.12.2026";
    QTest::newRow("year 50") << "en_US" << QDate(50, 6, 1) << "6/1/0050";
    QTest::newRow("year 1") << "en_US" << QDate(1, 1, 1) << "1/1/0001";
}

void TestMainWindowDesktop::pickerShowsFourDigitYears() {
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(FromQDateTime(QDateTime(date, QTime(9, 0)))));
    diary.fDB.back()->fThoughts = QStringLiteral("long ago");
    const QString path = fDir->filePath(QStringLiteral("Old.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});
    TmainForm window(FixedClock());
    auto *picker = Find<QDateTimeEdit>(window, "DateTimePicker1");
    QCOMPARE(picker->text(), QDate(2026, 3, 12).toString(picker->displayFormat()));
    // The first filled day is the day of the file, shown as itself.
    QTest::mouseClick(Find<QWidget>(window, "ButtonGoToFirstFilledDay"), Qt::LeftButton);
    QCOMPARE(ToQDate(window.CurrentDay()->fDate), date);
    QCOMPARE(picker->date(), date);
    QCOMPARE(picker->text(), shown);
    QCOMPARE(Find<QPlainTextEdit>(window, "RichEditThoughts")->toPlainText(), QStringLiteral("long ago"));
}

QTEST_MAIN(TestMainWindowDesktop)
#include "tst_main_window_desktop.moc"
