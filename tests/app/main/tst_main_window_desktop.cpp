// Maplewick as a desktop program: the diary named on the command line, the
// window's place remembered and kept on the screen, the last file that
// became a folder, and the date picker's years in every locale and before
// the year 100.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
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

    const QString path = fDir->filePath(QStringLiteral("Given %1.Maplewick").arg(kind));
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
        QCOMPARE(fAnswerer->Texts(), QStringList{message.arg(path)});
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
    // The documented size below the menu bar, or as much of it as the screen has.
    const QSize client(window.width(), window.height() - window.menuBar()->height());
    QVERIFY(client.width() >= std::min(788, availableArea().width()));
    QVERIFY(client.height() >= std::min(542, availableArea().height() - window.menuBar()->height()));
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
