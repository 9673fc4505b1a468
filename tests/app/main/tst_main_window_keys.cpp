// The keyboard in the real window: each shortcut runs its command, also
// while a text or number edit has the focus; the focused controls keep
// their own keys; a day switched by key commits first; and a date switch
// that was abandoned can be repeated by picking the same date again.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"

#include "model/DiaryReader.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

bool saveEnabled(QWidget &aWindow) {
    return Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled() &&
           Find<QAction>(aWindow, "MenuItemSave")->isEnabled();
}

QDate currentDate(TmainForm &aWindow) {
    return ToQDate(aWindow.CurrentDay()->fDate);
}

// Shows the page holding aWidget, so that it can take the focus.
void showPageOf(QWidget &aWindow, QWidget *aWidget) {
    auto *pages = Find<QTabWidget>(aWindow, "PageControlAll");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(aWidget))
            pages->setCurrentIndex(i);
}

// Gives aName the focus, the window active again after a message box.
void focus(QWidget &aWindow, const QString &aName) {
    QApplication::setActiveWindow(&aWindow);
    QVERIFY(QTest::qWaitForWindowActive(&aWindow));
    auto *widget = aWindow.findChild<QWidget *>(aName);
    QVERIFY2(widget, qPrintable(aName));
    showPageOf(aWindow, widget);
    widget->setFocus();
    QVERIFY2(widget->hasFocus(), qPrintable(aName));
}

} // namespace

class TestMainWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortcutRunsItsCommand_data();
    void shortcutRunsItsCommand();
    void menusShowTheKeys();
    void focusedControlKeepsItsKeys_data();
    void focusedControlKeepsItsKeys();
    void dayKeyCommitsFirst();
    void dayKeyAfterAbandonedSwitchCountsFromCurrentDay();
    void dayKeyWithBadFieldKeepsDay();
    void pickingTheSameDateAgainSwitches_data();
    void pickingTheSameDateAgainSwitches();
    void userGuideAndAboutQt();
    void focusStartsInTheDayAndNeverOnAToolButton();
    void noAccessKeyClashes();
    void toolButtonsNameTheirCommandAndKey();
    void tabLeavesEveryText();
    void pageKeyFocusesItsFirstControl_data();
    void pageKeyFocusesItsFirstControl();

private:
    // A window on a saved diary: today (12 March 2026) empty, filled days
    // on 1, 3, 20 and 25 March, an empty one on 5 March.
    std::unique_ptr<TmainForm> windowOnDiary();
    void showAndActivate(QWidget &aWindow);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    QString fPath;
};

void TestMainWindowKeys::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    fPath = fDir->filePath(QStringLiteral("Diary.Maplewick"));
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestMainWindowKeys::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<TmainForm> TestMainWindowKeys::windowOnDiary() {
    TDiary diary;
    for (const int day : {1, 3, 5, 20, 25}) {
        diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, day)));
        if (day != 5)
            diary.fDB.back()->fThoughts = QStringLiteral("day %1").arg(day);
    }
    WriteDiaryFile(fPath, diary);
    StoreSettings(fPath, {});
    auto window = std::make_unique<TmainForm>(FixedClock());
    showAndActivate(*window);
    return window;
}

void TestMainWindowKeys::showAndActivate(QWidget &aWindow) {
    aWindow.show();
    QApplication::setActiveWindow(&aWindow);
    QVERIFY(QTest::qWaitForWindowActive(&aWindow));
}

void TestMainWindowKeys::shortcutRunsItsCommand_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QDate>("day");
    const QDate today(2026, 3, 12);
    const QString thoughts = QStringLiteral("RichEditThoughts");
    const QString temperature = QStringLiteral("EditTemperature1");
    const QString picker = QStringLiteral("DateTimePicker1");
    QTest::newRow("new") << QKeySequence(Qt::CTRL | Qt::Key_N) << thoughts << "new" << today;
    QTest::newRow("open") << QKeySequence(Qt::CTRL | Qt::Key_O) << thoughts << "OpenDialog1" << today;
    QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S) << thoughts << "save" << today;
    QTest::newRow("save as") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << thoughts << "SaveDialog1"
                             << today;
    QTest::newRow("exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << thoughts << "exit" << today;
    QTest::newRow("previous day") << QKeySequence(Qt::ALT | Qt::Key_Left) << thoughts << "day"
                                  << QDate(2026, 3, 11);
    QTest::newRow("next day") << QKeySequence(Qt::ALT | Qt::Key_Right) << thoughts << "day"
                              << QDate(2026, 3, 13);
    QTest::newRow("next day from a number edit")
        << QKeySequence(Qt::ALT | Qt::Key_Right) << temperature << "day" << QDate(2026, 3, 13);
    QTest::newRow("previous day from the date picker")
        << QKeySequence(Qt::ALT | Qt::Key_Left) << picker << "day" << QDate(2026, 3, 11);
    QTest::newRow("today") << QKeySequence(Qt::CTRL | Qt::Key_T) << thoughts << "today" << today;
    QTest::newRow("previous filled day")
        << QKeySequence(Qt::ALT | Qt::Key_PageUp) << thoughts << "day" << QDate(2026, 3, 3);
    QTest::newRow("next filled day") << QKeySequence(Qt::ALT | Qt::Key_PageDown) << thoughts << "day"
                                     << QDate(2026, 3, 20);
    QTest::newRow("next filled day from the date picker")
        << QKeySequence(Qt::ALT | Qt::Key_PageDown) << picker << "day" << QDate(2026, 3, 20);
    QTest::newRow("first filled day")
        << QKeySequence(Qt::ALT | Qt::Key_Home) << thoughts << "day" << QDate(2026, 3, 1);
    QTest::newRow("last filled day") << QKeySequence(Qt::ALT | Qt::Key_End) << thoughts << "day"
                                     << QDate(2026, 3, 25);
    QTest::newRow("user guide") << QKeySequence(Qt::Key_F1) << thoughts << "guide" << today;
}

void TestMainWindowKeys::shortcutRunsItsCommand() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, command);
    QFETCH(QDate, day);
    auto window = windowOnDiary();
    if (command == QLatin1String("save"))
        QTest::keyClicks(Find<QPlainTextEdit>(*window, "RichEditThoughts"), QStringLiteral("typed"));
    if (command == QLatin1String("today"))
        Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 5));
    if (command.endsWith(QLatin1String("Dialog1")))
        fAnswerer->PushFileDialog(QString()); // cancelled
    ::focus(*window, focus);

    QTest::keySequence(QApplication::focusWidget(), key);
    QVERIFY(fAnswerer->Idle());

    if (command == QLatin1String("new")) {
        QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
        QVERIFY(window->FileName().isEmpty());
    } else if (command.endsWith(QLatin1String("Dialog1"))) {
        QCOMPARE(fAnswerer->LastFileDialog().objectName, command);
    } else if (command == QLatin1String("save")) {
        QVERIFY(!saveEnabled(*window));
        TDiary saved;
        QVERIFY(ReadDiaryFile(fPath, saved));
        QCOMPARE(saved.GetDay(At(2026, 3, 12)).fThoughts, QStringLiteral("typed"));
    } else if (command == QLatin1String("exit")) {
        QVERIFY(!window->isVisible());
        QVERIFY(!window->Diary());
    } else if (command == QLatin1String("guide")) {
        auto *guide = window->findChild<QDialog *>(QStringLiteral("FormUserGuide"));
        QVERIFY(guide && guide->isVisible());
        QVERIFY(!guide->findChild<QTextBrowser *>()->toPlainText().isEmpty());
        guide->close();
    } else {
        QCOMPARE(currentDate(*window), day);
        QCOMPARE(Find<QDateTimeEdit>(*window, "DateTimePicker1")->date(), day);
    }
    if (command == QLatin1String("day") || command == QLatin1String("today"))
        QVERIFY2(window->isVisible() && !window->Busy(), "the day keys leave the window as it was");
}

void TestMainWindowKeys::menusShowTheKeys() {
    auto window = windowOnDiary();
    const std::pair<const char *, QKeySequence> items[] = {
        {"MenuItemNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"MenuItemOpenFile", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"MenuItemSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"MenuItemSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"MenuItemExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"MenuItemPreviousDay", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"MenuItemNextDay", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"MenuItemToday", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"MenuItemPreviousFilledDay", QKeySequence(Qt::ALT | Qt::Key_PageUp)},
        {"MenuItemNextFilledDay", QKeySequence(Qt::ALT | Qt::Key_PageDown)},
        {"MenuItemFirstFilledDay", QKeySequence(Qt::ALT | Qt::Key_Home)},
        {"MenuItemLastFilledDay", QKeySequence(Qt::ALT | Qt::Key_End)},
        {"MenuItemUserGuide", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &[name, key] : items) {
        auto *item = Find<QAction>(*window, name);
        QVERIFY2(item, name);
        QVERIFY2(item->shortcuts().contains(key), name);
        QVERIFY2(!item->associatedObjects().isEmpty(), "the item sits in a menu");
    }
    // The captions and access keys of the documented menus stay.
    QStringList menus;
    for (QAction *menu : window->menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus.first(), QStringLiteral("&File"));
    QVERIFY(menus.contains(QStringLiteral("Da&y")));
    QCOMPARE(menus.mid(menus.indexOf(QStringLiteral("&Import"))),
             (QStringList{QStringLiteral("&Import"), QStringLiteral("&Export"), QStringLiteral("&Help")}));
    QCOMPARE(Find<QAction>(*window, "MenuItemSaveAs")->text(), QStringLiteral("Save &As..."));
}

void TestMainWindowKeys::focusedControlKeepsItsKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("expected");
    // Keys close to the day keys that the controls use themselves.
    QTest::newRow("picker: up steps its month")
        << "DateTimePicker1" << QKeySequence(Qt::Key_Up) << "4/12/2026";
    QTest::newRow("picker: page up steps up to ten months")
        << "DateTimePicker1" << QKeySequence(Qt::Key_PageUp) << "12/12/2026";
    QTest::newRow("text: home") << "RichEditThoughts" << QKeySequence(Qt::Key_Home) << "0";
    QTest::newRow("text: ctrl+home") << "RichEditThoughts" << QKeySequence(Qt::CTRL | Qt::Key_Home) << "0";
    QTest::newRow("text: ctrl+left") << "RichEditThoughts" << QKeySequence(Qt::CTRL | Qt::Key_Left) << "14";
    QTest::newRow("number edit: home") << "EditTemperature1" << QKeySequence(Qt::Key_Home) << "0";
    QTest::newRow("task time: up") << "DateTimePickerTaskFrom" << QKeySequence(Qt::Key_Up) << "10:30:00";
}

void TestMainWindowKeys::focusedControlKeepsItsKeys() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    QFETCH(QString, expected);
    auto window = windowOnDiary();
    TDay *day = window->CurrentDay();
    if (control == QLatin1String("DateTimePickerTaskFrom")) {
        Find<QTabWidget>(*window, "PageControlAll")->setCurrentIndex(0);
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("ButtonAddTask")), Qt::LeftButton);
        auto *from = Find<QTimeEdit>(*window, "DateTimePickerTaskFrom");
        from->setTime(QTime(9, 30));
        ::focus(*window, control);
        from->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keySequence(from, key);
        QCOMPARE(from->time().toString(QStringLiteral("HH:mm:ss")), expected);
        return;
    }
    ::focus(*window, control);
    QWidget *widget = QApplication::focusWidget();
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
        QTest::keyClicks(text, QStringLiteral("one two three four"));
        QTest::keySequence(text, key);
        QCOMPARE(QString::number(text->textCursor().position()), expected);
    } else if (auto *picker = qobject_cast<QDateTimeEdit *>(widget)) {
        picker->setCurrentSection(QDateTimeEdit::MonthSection);
        QTest::keySequence(picker, key);
        QCOMPARE(picker->text(), expected);
        QCOMPARE(currentDate(*window), picker->date());
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->end(false);
        QTest::keySequence(edit, key);
        QCOMPARE(QString::number(edit->cursorPosition()), expected);
    }
    if (!qobject_cast<QDateTimeEdit *>(widget))
        QCOMPARE(window->CurrentDay(), day);
}

void TestMainWindowKeys::dayKeyCommitsFirst() {
    auto window = windowOnDiary();
    TDay *today = window->CurrentDay();
    ::focus(*window, QStringLiteral("EditTemperature1"));
    auto *temperature = Find<QLineEdit>(*window, "EditTemperature1");
    temperature->selectAll();
    QTest::keyClicks(temperature, QStringLiteral("37.5")); // typed, the field not left
    QTest::keySequence(temperature, QKeySequence(Qt::ALT | Qt::Key_Right));
    QCOMPARE(currentDate(*window), QDate(2026, 3, 13));
    QCOMPARE(today->fTemperatureAtMorning, 37.5);
    QVERIFY(saveEnabled(*window));
    QCOMPARE(temperature->text(), QStringLiteral("0"));
    QCOMPARE(Find<QLabel>(*window, "LabelDayOfWeek")->text(), QStringLiteral("Friday"));
}

void TestMainWindowKeys::dayKeyAfterAbandonedSwitchCountsFromCurrentDay() {
    auto window = windowOnDiary();
    TDay *today = window->CurrentDay();
    auto *glucose = Find<QLineEdit>(*window, "EditGlucoseLevel2");
    glucose->setText(QStringLiteral("1.2.3")); // pasted past the key filter
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
    picker->setDate(QDate(2026, 3, 20));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(window->CurrentDay(), today);

    glucose->setText(QStringLiteral("1.2"));
    ::focus(*window, QStringLiteral("RichEditThoughts"));
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_Right));
    QCOMPARE(currentDate(*window), QDate(2026, 3, 13));
    QCOMPARE(picker->date(), QDate(2026, 3, 13));
    QCOMPARE(today->fGlucoseLevelAtLunch, 1.2);
}

void TestMainWindowKeys::dayKeyWithBadFieldKeepsDay() {
    auto window = windowOnDiary();
    TDay *today = window->CurrentDay();
    Find<QLineEdit>(*window, "EditWeatherTemperatureMorning")->setText(QStringLiteral("5-"));
    ::focus(*window, QStringLiteral("RichEditThoughts"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    // Pressed only: the release would reach the text edit, whose change check
    // meets the bad field and reports it again.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_PageDown, Qt::AltModifier);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'5-' ist kein gültiger Integerwert.")});
    QCOMPARE(window->CurrentDay(), today);
    QVERIFY(!window->Busy());
}

void TestMainWindowKeys::pickingTheSameDateAgainSwitches_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter in the picker") << "enter";
    QTest::newRow("the calendar popup") << "calendar";
}

void TestMainWindowKeys::pickingTheSameDateAgainSwitches() {
    QFETCH(QString, how);
    auto window = windowOnDiary();
    TDay *today = window->CurrentDay();
    auto *glucose = Find<QLineEdit>(*window, "EditGlucoseLevel2");
    glucose->setText(QStringLiteral("1.2.3"));
    auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    picker->setDate(QDate(2026, 3, 20));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(window->CurrentDay(), today);
    QCOMPARE(picker->date(), QDate(2026, 3, 20));

    // Picking the date shown while the field is still wrong fails again, once.
    ::focus(*window, QStringLiteral("DateTimePicker1"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QTest::keyClick(picker, Qt::Key_Enter);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 2);
    QCOMPARE(window->CurrentDay(), today);

    glucose->setText(QStringLiteral("1.2"));
    ::focus(*window, QStringLiteral("DateTimePicker1"));
    if (how == QLatin1String("enter")) {
        QTest::keyClick(picker, Qt::Key_Enter);
    } else {
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 20));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!calendar->isVisible());
    }
    QCOMPARE(currentDate(*window), QDate(2026, 3, 20));
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("day 20"));
    QCOMPARE(today->fGlucoseLevelAtLunch, 1.2);
    QCOMPARE(fAnswerer->Texts().size(), 2);
}

void TestMainWindowKeys::userGuideAndAboutQt() {
    auto window = windowOnDiary();
    Find<QAction>(*window, "MenuItemUserGuide")->trigger();
    auto *guide = window->findChild<QDialog *>(QStringLiteral("FormUserGuide"));
    QVERIFY(guide && guide->isVisible());
    QVERIFY2(!guide->isModal(), "the guide stays open beside the window");
    QVERIFY(guide->findChild<QTextBrowser *>()->toPlainText().contains(QStringLiteral("Alt+PgDown")));
    Find<QAction>(*window, "MenuItemUserGuide")->trigger();
    QCOMPARE(window->findChildren<QDialog *>(QStringLiteral("FormUserGuide")).size(), 1);
    guide->close();

    QString title;
    fAnswerer->Push([&](QWidget *aDialog) {
        title = aDialog->windowTitle();
        static_cast<QDialog *>(aDialog)->accept();
    });
    Find<QAction>(*window, "MenuItemAboutQt")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(title, QStringLiteral("Maplewick"));
    QVERIFY(!window->Busy());
}

// At start the focus is in the day: a Space typed first is no Exit click,
// and neither Tab nor Shift+Tab ever reaches a tool bar button.
void TestMainWindowKeys::focusStartsInTheDayAndNeverOnAToolButton() {
    auto window = windowOnDiary();
    auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
    QCOMPARE(QApplication::focusWidget(), picker);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(window->isVisible());
    QVERIFY(window->Diary());

    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        picker->setFocus();
        for (int i = 0; i < 40; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QVERIFY2(!(qobject_cast<QToolButton *>(focused) && qobject_cast<QToolBar *>(focused->parent())),
                     qPrintable(focused->objectName()));
            QTest::keyClick(focused, key);
        }
    }
    QVERIFY(window->isVisible());
}

// No two captions reachable at once share an access key, in the window (its
// menus, the pages' tabs, the buttons and labels of the page shown) and in
// each menu; only the captions the window must keep as they are may share
// one (Alt+H: the Health page, then the Help menu).
void TestMainWindowKeys::noAccessKeyClashes() {
    auto window = windowOnDiary();
    const QSet<QString> kept = {"&File",
                                "&Import",
                                "&Export",
                                "&Help",
                                "&Tasks",
                                "&Conversations",
                                "Sh&opping",
                                "&Meals",
                                "&Health",
                                "&Weather",
                                "Th&oughts",
                                "&Picture of the day",
                                "G&o to first filled day",
                                "Go to &previous filled day",
                                "Go to &next filled day",
                                "&Go to last filled day",
                                "Load &jpg picture from file",
                                "&Delete jpg"};
    QStringList clashes = MenuAccessKeyClashes(*window, kept);
    Find<QAction>(*window, "MenuItemFind")->trigger(); // the search bar counts too
    auto *pages = Find<QTabWidget>(*window, "PageControlAll");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        auto *inner = pages->widget(page)->findChild<QTabWidget *>();
        for (int sub = 0; sub < (inner ? inner->count() : 1); ++sub) {
            if (inner)
                inner->setCurrentIndex(sub);
            for (const QString &clash : AccessKeyClashes(ReachableCaptions(*window), kept))
                clashes << pages->tabText(page) + QStringLiteral(": ") + clash;
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
}

// Every tool button's tip names its command and its key, as the platform
// writes the key.
void TestMainWindowKeys::toolButtonsNameTheirCommandAndKey() {
    auto window = windowOnDiary();
    const std::map<QString, std::pair<QString, QKeySequence>> tips = {
        {"ToolButtonExit", {"Exit application", QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"ToolButtonOpenNewFile", {"Open new file", QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {"ToolButtonOpenFile", {"Open file", QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {"ToolButtonSaveFile", {"Save file", QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"ToolButtonSaveFileAs", {"Save file as...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
    };
    const QList<QToolButton *> buttons =
        Find<QToolBar>(*window, "ToolBar1")
            ->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    // The bar's own button for what does not fit is no command.
    const auto commands = std::count_if(buttons.begin(), buttons.end(), [](const QToolButton *aButton) {
        return !aButton->objectName().startsWith(QLatin1String("qt_"));
    });
    QCOMPARE(commands, qsizetype(tips.size()));
    for (const QToolButton *button : buttons) {
        if (button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const auto tip = tips.find(button->objectName());
        QVERIFY2(tip != tips.end(), qPrintable(button->objectName()));
        const auto &[command, key] = tip->second;
        QCOMPARE(button->toolTip(), command + " (" + key.toString(QKeySequence::NativeText) + ")");
        QCOMPARE(button->statusTip(), command);
    }
    QCOMPARE(Find<QToolButton>(*window, "ToolButtonSaveFile")->toolTip(),
             QStringLiteral("Save file (Ctrl+S)"));
}

// Tab goes on from every text of the window, the entries' texts included,
// and types no tab character into it.
void TestMainWindowKeys::tabLeavesEveryText() {
    auto window = windowOnDiary();
    for (const char *add : {"ButtonAddTask", "ButtonAddConversation", "ButtonAddShopping"}) {
        ::focus(*window, QString::fromLatin1(add));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    const QList<QPlainTextEdit *> texts = window->findChildren<QPlainTextEdit *>();
    QVERIFY(texts.size() >= 12);
    for (QPlainTextEdit *text : texts) {
        if (text->objectName().isEmpty())
            continue; // not a text of the day (the guide's search, say)
        if (auto *inner = text->parentWidget()->findChild<QTabWidget *>(); inner && !text->isVisible())
            inner->setCurrentIndex(0);
        ::focus(*window, text->objectName());
        const QString before = text->toPlainText();
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY2(!text->hasFocus(), qPrintable(text->objectName()));
        QCOMPARE(text->toPlainText(), before);
    }
}

void TestMainWindowKeys::pageKeyFocusesItsFirstControl_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("Alt+M: breakfast") << QKeySequence(Qt::ALT | Qt::Key_M) << "RichEditBreakfast";
    QTest::newRow("Alt+W: the morning's temperature")
        << QKeySequence(Qt::ALT | Qt::Key_W) << "EditWeatherTemperatureMorning";
    QTest::newRow("Alt+C: the conversations") << QKeySequence(Qt::ALT | Qt::Key_C) << "ListViewConversations";
}

// A page chosen by its access key takes the focus to its first control, so
// that typing goes on there (from the date field, where the focus starts).
void TestMainWindowKeys::pageKeyFocusesItsFirstControl() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, control);
    auto window = windowOnDiary();
    QTest::keySequence(QApplication::focusWidget(), key);
    QTRY_COMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(control));
    // A click on a tab leaves the focus where it is, outside the pages.
    auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
    picker->setFocus();
    auto *pages = Find<QTabWidget>(*window, "PageControlAll");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(3).center());
    QCOMPARE(pages->currentIndex(), 3);
    QTest::qWait(10);
    QCOMPARE(QApplication::focusWidget(), picker);
}

QTEST_MAIN(TestMainWindowKeys)
#include "tst_main_window_keys.moc"
