// Maplewick Classic as a desktop program: the diary named on the command
// line, its file and day shortcuts, the client area below the menu bar, the
// date picker's years, and a date picked again after an abandoned switch.

#include "classic/UnitMainForm.h"
#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"
#include "utils/NativeFileNames.h"
#include "utils/mwFileUtils.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace maplewick::classic;
using maplewick::FromQDate;
using maplewick::FromQDateTime;
using maplewick::kSettingsKey;
using maplewick::TDateTime;
using maplewick::TMWFileUtils;
using maplewick::ToQDate;
using maplewick::test::ShownTitle;
using maplewick::test::TDialogAnswerer;

namespace {

TDateTime at(int y, int m, int d, int h = 10) {
    return FromQDateTime(QDateTime(QDate(y, m, d), QTime(h, 0)));
}

TDateTime fixedNow() {
    return at(2023, 3, 7);
}

// The window's seams: the clock standing at fixedNow.
maplewick::TEnvironment fixedClock() {
    maplewick::TEnvironment environment;
    environment.now = fixedNow;
    return environment;
}

template <class T> T *child(const QWidget &aWindow, const char *aName) {
    return aWindow.findChild<T *>(QString::fromLatin1(aName));
}

QDate currentDate(const TmainForm &aWindow) {
    return ToQDate(aWindow.CurrentDay()->fDate);
}

} // namespace

class TestClassicDesktop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileFromCommandLine_data();
    void fileFromCommandLine();
    void shortcutRunsItsCommand_data();
    void shortcutRunsItsCommand();
    void clientAreaBelowMenuBar();
    void pickerShowsFourDigitYears_data();
    void pickerShowsFourDigitYears();
    void pickingTheSameDateAgainSwitches();

private:
    // A window on a saved classic diary whose only stored day is 1 March.
    std::unique_ptr<TmainForm> windowOnDiary();
    void activate(QWidget &aWindow);
    // Closes the window, answering the save question with No.
    void finish(TmainForm &aWindow);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    QString fPath;
};

void TestClassicDesktop::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    fPath = fDir->filePath(QStringLiteral("Classic.Maplewick"));
    fAnswerer = std::make_unique<TDialogAnswerer>();
    TMWFileUtils::WriteLastFilenameIntoRegistry(QString(), kSettingsKey);
}

void TestClassicDesktop::cleanup() {
    QLocale::setDefault(QLocale::c());
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    fAnswerer.reset();
}

std::unique_ptr<TmainForm> TestClassicDesktop::windowOnDiary() {
    TDiary diary;
    diary.GetDay(at(2023, 3, 1)).fThoughts = QStringLiteral("first of March");
    WriteDiaryFile(fPath, diary);
    TMWFileUtils::WriteLastFilenameIntoRegistry(fPath, kSettingsKey);
    auto window = std::make_unique<TmainForm>(fixedClock());
    window->show();
    activate(*window);
    return window;
}

void TestClassicDesktop::activate(QWidget &aWindow) {
    QApplication::setActiveWindow(&aWindow);
    QVERIFY(QTest::qWaitForWindowActive(&aWindow));
}

void TestClassicDesktop::finish(TmainForm &aWindow) {
    if (!aWindow.Diary())
        return;
    fAnswerer->PushMessageBox(QMessageBox::No);
    QVERIFY(aWindow.close());
}

void TestClassicDesktop::fileFromCommandLine_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the path
    QTest::newRow("a diary") << "diary" << QString();
    QTest::newRow("missing") << "missing"
                             << "File %1 does not exist.";
    QTest::newRow("garbage") << "garbage"
                             << "File %1 can not be opened! A new file will be opened!";
    QTest::newRow("a text file") << "text"
                                 << "File %1 can not be opened! A new file will be opened!";
    QTest::newRow("a version-10 diary")
        << "version 10"
        << "File %1 was written by a newer Maplewick (file version 10) and can "
           "not be opened by Maplewick Classic! A new file will be opened!";
    // Beside a diary under its name's U+FFFD spelling, which is another file.
    QTest::newRow("a name that is not UTF-8")
        << "not UTF-8"
        << "File %1 can not be opened: its name is not valid UTF-8 (shown here with \uFFFD). Rename the file "
           "to open it. A new file will be opened!";
}

void TestClassicDesktop::fileFromCommandLine() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TDiary last; // the last diary, which the command line's file replaces
    last.GetDay(at(2023, 3, 1)).fThoughts = QStringLiteral("the last diary");
    WriteDiaryFile(fPath, last);
    TMWFileUtils::WriteLastFilenameIntoRegistry(fPath, kSettingsKey);

    const QString path = fDir->filePath(maplewick::FileNameFromNative(
        "Given " + (kind == QLatin1String("not UTF-8") ? QByteArray("\xfc") : kind.toUtf8()) + ".Maplewick"));
    QByteArray written;
    if (kind == QLatin1String("diary")) {
        TDiary given;
        given.GetDay(fixedNow()).fThoughts = QStringLiteral("the given diary");
        WriteDiaryFile(path, given);
    } else if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x02\x00\x00\x00\xff\xff\xff\xff garbage");
    } else if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("list of things to do\n");
    } else if (kind == QLatin1String("version 10")) {
        maplewick::TDiary modern;
        modern.GetDay(fixedNow()).fThoughts = QStringLiteral("written by Maplewick");
        maplewick::WriteDiaryFile(path, modern);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    } else if (kind == QLatin1String("not UTF-8")) {
        TDiary given;
        given.GetDay(fixedNow()).fThoughts = QStringLiteral("the given diary");
        WriteDiaryFile(fDir->filePath("given"), given);
        QVERIFY(::rename(QFile::encodeName(fDir->filePath("given")).constData(),
                         maplewick::NativeFileName(path).constData()) == 0);
        TDiary other;
        other.GetDay(fixedNow()).fThoughts = QStringLiteral("another diary");
        WriteDiaryFile(maplewick::DisplayFileName(path), other);
    }
    if (!message.isEmpty())
        fAnswerer->PushMessageBox(QMessageBox::Ok);

    TmainForm window(fixedClock(), nullptr, path);
    window.show();
    QVERIFY(fAnswerer->Idle());
    if (message.isEmpty()) {
        QCOMPARE(window.FileName(), path);
        QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: ") + path);
        QCOMPARE(window.CurrentDay()->fThoughts, QStringLiteral("the given diary"));
    } else {
        QCOMPARE(fAnswerer->Texts(), QStringList{message.arg(maplewick::DisplayFileName(path))});
        QVERIFY2(window.FileName().isEmpty(), "a new diary instead, not the last one");
        QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    }
    finish(window);
    if (!written.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == written, "the newer file is left as it was");
    }
}

void TestClassicDesktop::shortcutRunsItsCommand_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QDate>("day");
    const QDate today(2023, 3, 7);
    QTest::newRow("new") << QKeySequence(Qt::CTRL | Qt::Key_N) << "new" << today;
    QTest::newRow("open") << QKeySequence(Qt::CTRL | Qt::Key_O) << "OpenDialog1" << today;
    QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save" << today;
    QTest::newRow("save as") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "SaveDialog1" << today;
    QTest::newRow("exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "exit" << today;
    QTest::newRow("previous day") << QKeySequence(Qt::ALT | Qt::Key_Left) << "day" << QDate(2023, 3, 6);
    QTest::newRow("next day") << QKeySequence(Qt::ALT | Qt::Key_Right) << "day" << QDate(2023, 3, 8);
    QTest::newRow("today") << QKeySequence(Qt::CTRL | Qt::Key_T) << "today" << today;
    QTest::newRow("user guide") << QKeySequence(Qt::Key_F1) << "guide" << today;
}

void TestClassicDesktop::shortcutRunsItsCommand() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, command);
    QFETCH(QDate, day);
    auto window = windowOnDiary();
    auto *thoughts = child<QPlainTextEdit>(*window, "RichEditThoughts");
    child<QTabWidget>(*window, "PageControl1")->setCurrentWidget(child<QWidget>(*window, "TabSheetThoughts"));
    if (command == QLatin1String("today"))
        child<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2023, 3, 1));
    if (command == QLatin1String("save") || command == QLatin1String("day"))
        QTest::keyClicks(thoughts, QStringLiteral("typed"));
    if (command.endsWith(QLatin1String("Dialog1")))
        fAnswerer->PushFileDialog(QString()); // cancelled
    if (command == QLatin1String("exit"))
        fAnswerer->PushMessageBox(QMessageBox::No);
    thoughts->setFocus();
    QVERIFY(thoughts->hasFocus());
    const TDay *shown = window->CurrentDay();

    QTest::keySequence(thoughts, key);
    QVERIFY(fAnswerer->Idle());

    if (command == QLatin1String("new")) {
        QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
        QVERIFY(window->FileName().isEmpty());
    } else if (command.endsWith(QLatin1String("Dialog1"))) {
        QCOMPARE(fAnswerer->LastFileDialog().objectName, command);
    } else if (command == QLatin1String("save")) {
        TDiary saved;
        QVERIFY(ReadDiaryFile(fPath, saved));
        QCOMPARE(saved.GetDay(fixedNow()).fThoughts, QStringLiteral("typed"));
    } else if (command == QLatin1String("exit")) {
        QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("Do you want to save the file?")});
        QVERIFY(!window->isVisible());
    } else if (command == QLatin1String("guide")) {
        auto *guide = window->findChild<QDialog *>(QStringLiteral("FormUserGuide"));
        QVERIFY(guide && guide->isVisible());
        guide->close();
    } else {
        QCOMPARE(currentDate(*window), day);
        QCOMPARE(child<QDateTimeEdit>(*window, "DateTimePicker1")->date(), day);
        QCOMPARE(child<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    }
    if (command == QLatin1String("day"))
        QCOMPARE(shown->fThoughts, QStringLiteral("typed")); // taken into the day left
    finish(*window);
}

void TestClassicDesktop::clientAreaBelowMenuBar() {
    // The documented 788 x 542 lie below the menu bar; the window is wider only
    // where its content needs more (with the fonts at hand) or the screen is
    // narrower.
    auto window = windowOnDiary();
    QCOMPARE(window->height() - window->menuBar()->height(), 542);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(window->width() >= std::min(788, area.width()));
    QVERIFY(area.contains(window->frameGeometry()));
    finish(*window);

    // Its place is remembered apart from Maplewick's.
    QSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Orvalen/Maplewick.conf"),
                       QSettings::IniFormat);
    QVERIFY(!settings.value(QStringLiteral("ClassicWindowGeometry")).toByteArray().isEmpty());
    QVERIFY(!settings.contains(QStringLiteral("WindowGeometry")));
}

void TestClassicDesktop::pickerShowsFourDigitYears_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_US") << "en_US" << QDate(2023, 3, 7) << "3/7/2023";
    QTest::newRow("de_DE") << "de_DE" << QDate(2023, 3, 7) << "07.03.2023";
    QTest::newRow("year 50") << "en_US" << QDate(50, 6, 1) << "6/1/0050";
}

void TestClassicDesktop::pickerShowsFourDigitYears() {
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    TDiary diary;
    diary.GetDay(FromQDate(date)).fThoughts = QStringLiteral("long ago");
    WriteDiaryFile(fPath, diary);
    TMWFileUtils::WriteLastFilenameIntoRegistry(fPath, kSettingsKey);
    TmainForm window(fixedClock());
    window.show();
    auto *picker = child<QDateTimeEdit>(window, "DateTimePicker1");
    picker->setDate(date);
    QCOMPARE(picker->text(), shown);
    QCOMPARE(currentDate(window), date);
    QCOMPARE(window.CurrentDay()->fThoughts, QStringLiteral("long ago"));
    finish(window);
}

void TestClassicDesktop::pickingTheSameDateAgainSwitches() {
    auto window = windowOnDiary();
    const TDay *today = window->CurrentDay();
    auto *weight = child<QLineEdit>(*window, "EditWeight1");
    weight->clear(); // an emptied field stops the date switch
    auto *picker = child<QDateTimeEdit>(*window, "DateTimePicker1");
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    picker->setDate(QDate(2023, 3, 1));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(window->CurrentDay(), today);

    weight->setText(QStringLiteral("70"));
    activate(*window);
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget *calendar = picker->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(currentDate(*window), QDate(2023, 3, 1));
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("first of March"));
    QCOMPARE(today->fWeightAtMorning, 70.0);
    finish(*window);
}

QTEST_MAIN(TestClassicDesktop)
#include "tst_classic_desktop.moc"
