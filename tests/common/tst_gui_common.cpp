// The busy guard, the general error handler and the key filters shared by
// both programs' windows.

#include "common/BusyGuard.h"
#include "common/CommandLine.h"
#include "common/DateTexts.h"
#include "common/ErrorHandler.h"
#include "common/FileDialogCompletion.h"
#include "common/KeyFilters.h"
#include "common/ToolBarIcon.h"
#include "common/WindowPlacement.h"
#include "document/BackgroundRelease.h"
#include "model/MWError.h"
#include "packaging/AppIcon.h"
#include "tests/support/DialogHelper.h"
#include "utils/NativeFileNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

Q_DECLARE_METATYPE(maplewick::TKeyFilter)

using namespace maplewick;
using maplewick::test::TDialogAnswerer;

class TestGuiCommon : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void busyGuardEntersOnceAndRestoresOnThrow();
    void busyReleaseClearsForNestedCall();

    void errorBoxText_data();
    void errorBoxText();
    void runGuardedShowsEveryFailure_data();
    void runGuardedShowsEveryFailure();

    void keyAccepted_data();
    void keyAccepted();
    void installedFilterRefusesAndDiscards_data();
    void installedFilterRefusesAndDiscards();
    void installedFilterPassesShortcutsAndNavigation();
    void fileDialogClosesItsCompletionList();

    void toolBarIconFallsBackToApplicationIcon();

    void dateTexts_data();
    void dateTexts();
    void commandLineKeepsTheNamesBytes_data();
    void commandLineKeepsTheNamesBytes();
    void fitIntoArea_data();
    void fitIntoArea();
    void fitClientIntoArea_data();
    void fitClientIntoArea();
    void releaseFreesOffTheThreadOnceTheLoopRuns();
    void releaseFreesWhatWaitsAtItsEnd();
};

void TestGuiCommon::cleanup() {
    QLocale::setDefault(QLocale::c());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

void TestGuiCommon::busyGuardEntersOnceAndRestoresOnThrow() {
    bool busy = false;
    try {
        TBusyGuard outer(busy, true);
        QVERIFY(outer.Entered());
        QVERIFY(busy);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TBusyGuard inner(busy, true);
            QVERIFY(!inner.Entered());
        }
        QVERIFY2(busy, "a guard that did not enter must not clear the flag");
        throw std::runtime_error("boom");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!busy);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestGuiCommon::busyReleaseClearsForNestedCall() {
    bool busy = false;
    TBusyGuard outer(busy);
    bool nestedRan = false;
    {
        TBusyRelease release(busy);
        TBusyGuard nested(busy);
        nestedRan = nested.Entered();
    }
    QVERIFY(nestedRan);
    QVERIFY2(busy, "the flag is set again after the nested call");
}

void TestGuiCommon::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Disk full"
                           << "Disk full.";
    QTest::newRow("full stop kept") << "Disk full."
                                    << "Disk full.";
    QTest::newRow("exclamation is below the full stop") << "Only integers are allowed!"
                                                        << "Only integers are allowed!";
    QTest::newRow("closing quote is below the full stop") << "'x' ist kein gültiger Integerwert'"
                                                          << "'x' ist kein gültiger Integerwert'";
    QTest::newRow("digit is above") << "JPEG-Fehler #42"
                                    << "JPEG-Fehler #42.";
    QTest::newRow("slash is above") << "C:/"
                                    << "C:/.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGuiCommon::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestGuiCommon::runGuardedShowsEveryFailure_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << 0 << "'5-' ist kein gültiger Integerwert.";
    QTest::newRow("std exception") << 1 << "bad thing.";
}

void TestGuiCommon::runGuardedShowsEveryFailure() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    TDialogAnswerer answerer;
    answerer.PushMessageBox(QMessageBox::Ok);
    bool busy = false;
    RunGuarded(nullptr, QStringLiteral("Maplewick"), [&] {
        TBusyGuard guard(busy, true);
        if (kind == 0)
            throw TConvertError(QStringLiteral("'5-' ist kein gültiger Integerwert"));
        throw std::runtime_error("bad thing");
    });
    QVERIFY(answerer.Idle());
    QCOMPARE(answerer.Texts(), QStringList{shown});
    QCOMPARE(answerer.Titles(), QStringList{QStringLiteral("Maplewick")});
    QCOMPARE(answerer.Icons().value(0), QMessageBox::Critical);
    QVERIFY(!busy);
}

void TestGuiCommon::keyAccepted_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<TKeyFilter>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");
    const auto D = TKeyFilter::Decimal, I = TKeyFilter::Integer, S = TKeyFilter::SignedInteger;
    for (const char *loc : {"en_US", "de_DE"}) {
        const bool comma = QByteArray(loc) == "de_DE";
        const QChar sep = comma ? QLatin1Char(',') : QLatin1Char('.');
        const QChar other = comma ? QLatin1Char('.') : QLatin1Char(',');
        auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", loc, name) << QString::fromLatin1(loc);
        };
        row("decimal digit") << D << "36" << QChar('7') << true;
        row("decimal backspace") << D << "36" << QChar(8) << true;
        row("decimal first separator") << D << "36" << sep << true;
        row("decimal second separator") << D << QString("36") + sep << sep << false;
        row("decimal separator of the other locale") << D << "36" << other << false;
        row("decimal minus") << D << "" << QChar('-') << false;
        row("decimal exponent") << D << "1" << QChar('E') << false;
        row("decimal carriage return") << D << "1" << QChar(13) << false;
        row("integer digit") << I << "" << QChar('0') << true;
        row("integer separator") << I << "7" << sep << false;
        row("integer minus") << I << "" << QChar('-') << false;
        row("integer letter") << I << "" << QChar('a') << false;
        row("integer escape") << I << "" << QChar(27) << false;
        row("signed minus inside") << S << "1" << QChar('-') << true;
        row("signed minus again") << S << "--" << QChar('-') << true;
        row("signed separator") << S << "1" << sep << false;
        row("signed plus") << S << "" << QChar('+') << false;
    }
}

void TestGuiCommon::keyAccepted() {
    QFETCH(QString, locale);
    QFETCH(TKeyFilter, filter);
    QFETCH(QString, text);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(KeyAccepted(filter, key, text), accepted);
}

void TestGuiCommon::installedFilterRefusesAndDiscards_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<TKeyFilter>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    const QString floats = kOnlyFloatingPointNumbers, ints = kOnlyIntegers;
    QTest::newRow("pulse letter") << "en_US" << TKeyFilter::Integer << "7a2"
                                  << "72" << QStringList{ints};
    QTest::newRow("pulse minus") << "en_US" << TKeyFilter::Integer << "-5"
                                 << "5" << QStringList{ints};
    QTest::newRow("weather minus anywhere") << "en_US" << TKeyFilter::SignedInteger << "1-2-"
                                            << "1-2-" << QStringList{};
    QTest::newRow("comma twice") << "de_DE" << TKeyFilter::Decimal << "36,,5"
                                 << "36,5" << QStringList{floats};
    QTest::newRow("point under comma locale") << "de_DE" << TKeyFilter::Decimal << "36.5"
                                              << "365" << QStringList{floats};
    QTest::newRow("point twice") << "en_US" << TKeyFilter::Decimal << "3.6.5"
                                 << "3.65" << QStringList{floats};
}

void TestGuiCommon::installedFilterRefusesAndDiscards() {
    QFETCH(QString, locale);
    QFETCH(TKeyFilter, filter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QLocale::setDefault(QLocale(locale));
    QLineEdit edit;
    InstallKeyFilter(&edit, filter, QStringLiteral("Maplewick"));
    TDialogAnswerer answerer;
    for (qsizetype i = 0; i < messages.size(); ++i)
        answerer.PushMessageBox(QMessageBox::Ok);
    QTest::keyClicks(&edit, typed);
    QVERIFY(answerer.Idle());
    QCOMPARE(edit.text(), shown);
    QCOMPARE(answerer.Texts(), messages);
    QVERIFY(answerer.Unexpected().isEmpty());
}

void TestGuiCommon::installedFilterPassesShortcutsAndNavigation() {
    QLineEdit edit;
    edit.setText(QStringLiteral("123"));
    InstallKeyFilter(&edit, TKeyFilter::Integer, QStringLiteral("Maplewick"));
    TDialogAnswerer answerer;
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); // select all, no character typed
    // Enter and Escape are keys of the window, no characters typed.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QVERIFY(answerer.Texts().isEmpty());
    QVERIFY(answerer.Unexpected().isEmpty());
    QCOMPARE(edit.text(), QStringLiteral("1"));
    QCOMPARE(edit.selectedText(), QStringLiteral("1"));
}

// Enter in the name field accepts the dialog even while the completion list
// is open; the list closes with the dialog instead of catching the next key.
void TestGuiCommon::fileDialogClosesItsCompletionList() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    CloseCompletionWithDialog(dialog);
    for (int round = 0; round < 2; ++round) { // the dialog is kept and shown again
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *completer = dialog.findChild<QCompleter *>();
        QVERIFY(completer && completer->popup());
        completer->popup()->show();
        QVERIFY(completer->popup()->isVisible());
        static_cast<QDialog &>(dialog).done(QDialog::Accepted);
        QVERIFY(!completer->popup()->isVisible());
    }
}

void TestGuiCommon::toolBarIconFallsBackToApplicationIcon() {
    const auto image = [](const QIcon &aIcon) { return aIcon.pixmap(QSize(16, 16)).toImage(); };
    const QImage application = image(MaplewickIcon());
    QVERIFY(!application.isNull());
    // The offscreen platform knows no icon folders of its own; a desktop
    // session looks in the system's.
    const QString previousTheme = QIcon::themeName();
    const QStringList previousPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // A name the theme knows gives the theme's image, one it does not know
    // the application icon (never an empty button).
    const QIcon open = ToolBarIcon(QStringLiteral("document-open"));
    QCOMPARE(open.name(), QStringLiteral("document-open"));
    QVERIFY(image(open) != application);
    QCOMPARE(image(ToolBarIcon(QStringLiteral("no-such-maplewick-icon"))), application);
    QIcon::setThemeName(previousTheme);
    QIcon::setThemeSearchPaths(previousPaths);
}

void TestGuiCommon::dateTexts_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");
    QTest::newRow("C") << QLocale::c() << QDate(2026, 3, 11) << "11 Mar 2026"
                       << "Wednesday, 11 March 2026";
    QTest::newRow("en_US: the year in full")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2026, 3, 11) << "3/11/2026"
        << "Wednesday, March 11, 2026";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << QDate(999, 12, 5) << "05.12.0999"
                           << "Donnerstag, 5. Dezember 0999";
}

void TestGuiCommon::dateTexts() {
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    const QLocale before;
    QLocale::setDefault(locale);
    const QString shortShown = ShortDateText(date);
    const QString longShown = LongDateText(date);
    QLocale::setDefault(before);
    QCOMPARE(shortShown, shortText);
    QCOMPARE(longShown, longText);
}

void TestGuiCommon::commandLineKeepsTheNamesBytes_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("diary"); // empty when none
    const QByteArray here = QFile::encodeName(QDir::currentPath()) + '/';
    QTest::newRow("none") << QByteArrayList{"maplewick"} << QByteArray();
    QTest::newRow("an empty one") << QByteArrayList{"maplewick", ""} << QByteArray();
    QTest::newRow("UTF-8") << QByteArrayList{"maplewick", "T\xC3\xBCr.Maplewick"}
                           << here + "T\xC3\xBCr.Maplewick";
    QTest::newRow("not UTF-8") << QByteArrayList{"maplewick", "Out\xFC.Maplewick"}
                               << here + "Out\xFC.Maplewick";
    QTest::newRow("a folder that is not UTF-8")
        << QByteArrayList{"maplewick", "/tmp/D\xFC/../E\xFC/Diary.Maplewick"}
        << QByteArray("/tmp/E\xFC/Diary.Maplewick");
}

// The diary named on the command line is the file the system named, its
// bytes kept.
void TestGuiCommon::commandLineKeepsTheNamesBytes() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, diary);
    std::vector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const QString file = DiaryFileFromCommandLine(int(argv.size()), argv.data(), QStringLiteral("A test."));
    QCOMPARE(NativeFileName(file), diary);
}

void TestGuiCommon::fitIntoArea_data() {
    // A 960 x 540 area below a 30 pixel panel, as a 1920 x 1080 screen at scale 2 gives.
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    const QRect area(0, 30, 960, 510);
    QTest::newRow("inside stays") << QRect(100, 80, 800, 400) << QRect(100, 80, 800, 400);
    QTest::newRow("past the right edge moves") << QRect(500, 80, 800, 400) << QRect(160, 80, 800, 400);
    QTest::newRow("above the top moves") << QRect(100, -20, 800, 400) << QRect(100, 30, 800, 400);
    QTest::newRow("too high shrinks to the area") << QRect(80, 0, 800, 650) << QRect(80, 30, 800, 510);
    QTest::newRow("larger than the area fills it") << QRect(-50, -50, 1600, 1200) << area;
    QTest::newRow("on another screen comes back") << QRect(2000, 1200, 700, 500) << QRect(260, 40, 700, 500);
}

void TestGuiCommon::fitIntoArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, fitted);
    const QRect area(0, 30, 960, 510);
    QCOMPARE(FitIntoArea(frame, area), fitted);
    QVERIFY(area.contains(FitIntoArea(frame, area)));
}

void TestGuiCommon::fitClientIntoArea_data() {
    // The same area; a window manager's frame with a title bar of 10 and
    // borders of 1 and 3, as a 1920 x 1080 screen at scale 2 gives.
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("fitted");
    const QMargins frame(1, 10, 1, 3);
    QTest::newRow("frame inside stays") << QRect(100, 80, 800, 400) << frame << QRect(100, 80, 800, 400);
    QTest::newRow("client at the top: the title bar comes down")
        << QRect(100, 30, 800, 400) << frame << QRect(100, 40, 800, 400);
    QTest::newRow("client as high as the area: the frame fills it")
        << QRect(69, 0, 822, 540) << frame << QRect(69, 40, 822, 497);
    QTest::newRow("frame wider than the area")
        << QRect(0, 40, 960, 400) << QMargins(4, 28, 4, 4) << QRect(4, 58, 952, 400);
    QTest::newRow("no frame known") << QRect(100, -20, 800, 400) << QMargins() << QRect(100, 30, 800, 400);
}

void TestGuiCommon::fitClientIntoArea() {
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, fitted);
    const QRect area(0, 30, 960, 510);
    QCOMPARE(FitClientIntoArea(client, frame, area), fitted);
    QVERIFY(area.contains(FitClientIntoArea(client, frame, area).marginsAdded(frame)));
}

namespace {

// Counts its end and notes the thread it ended on; it may be held at a gate
// (for at most 5 s) to show that nothing waits for it.
struct TWatched {
    TWatched(std::atomic<bool> &aGate, std::atomic<int> &aFreed, std::thread::id &aFreedOn,
             std::atomic<bool> *aStarted = nullptr)
        : gate(aGate), freed(aFreed), freedOn(aFreedOn), started(aStarted) {}
    std::atomic<bool> &gate;
    std::atomic<int> &freed;
    std::thread::id &freedOn;
    std::atomic<bool> *started = nullptr;
    ~TWatched() {
        if (started)
            *started = true;
        for (int i = 0; i < 500 && !gate; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        freedOn = std::this_thread::get_id();
        ++freed;
    }
};

} // namespace

// Nothing is freed while the command that let go runs; once the event loop
// runs, the objects go on another thread, one free after the other.
void TestGuiCommon::releaseFreesOffTheThreadOnceTheLoopRuns() {
    std::atomic<bool> gate = false;
    std::atomic<int> freed = 0;
    std::thread::id first, second;
    TBackgroundRelease release;
    release.Release(std::unique_ptr<TWatched>());
    release.Release(std::make_unique<TWatched>(gate, freed, first));
    QCoreApplication::processEvents(); // the free starts, held at the gate
    release.Release(std::make_unique<TWatched>(gate, freed, second));
    QCOMPARE(freed.load(), 0);
    gate = true;
    QTRY_COMPARE(freed.load(), 2);
    QVERIFY(first != std::this_thread::get_id());
    QVERIFY(second != std::this_thread::get_id());
}

// Without the event loop the free does not start (a read that follows has
// the allocator to itself); what the loop never got to is freed when the
// releaser ends.
void TestGuiCommon::releaseFreesWhatWaitsAtItsEnd() {
    std::atomic<bool> gate = false;
    std::atomic<bool> started = false;
    std::atomic<int> freed = 0;
    std::thread::id on;
    {
        TBackgroundRelease release;
        release.Release(std::make_unique<TWatched>(gate, freed, on, &started));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QVERIFY(!started);
        gate = true;
    }
    QCOMPARE(freed.load(), 1);
}

QTEST_MAIN(TestGuiCommon)
#include "tst_gui_common.moc"
