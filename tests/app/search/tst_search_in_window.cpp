// Find in the real main window: the Edit menu and its keys, the result list
// as the user types (the day shown read from its form), showing a result
// (the commit first, the page, the entry and the match selected), F3 and
// Shift+F3, Escape, and that searching never marks the diary changed nor
// creates a day.

#include "app/main/UnitMainForm.h"
#include "app/search/SearchResultsModel.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

constexpr double kHour = 1.0 / 24.0;

// What a control shows selected.
QString selectedText(QWidget *aControl) {
    if (auto *edit = qobject_cast<QPlainTextEdit *>(aControl))
        return edit->textCursor().selectedText();
    if (auto *combo = qobject_cast<QComboBox *>(aControl))
        return combo->lineEdit()->selectedText();
    if (auto *line = qobject_cast<QLineEdit *>(aControl))
        return line->selectedText();
    return {};
}

// The diary of these tests; today, 12 March, is empty.
TDiary diaryToSearch() {
    TDiary diary;
    diary.GetDay(At(2026, 3, 12));
    TDay &tenth = diary.GetDay(At(2026, 3, 10));
    tenth.fThoughts = QStringLiteral("Met Anna at the Caf\u00E9 Central.");
    TTask &walk = AddTask(tenth);
    walk.fTask = QStringLiteral("Walk");
    walk.fFromTime = 8 * kHour;
    walk.fNotes = QStringLiteral("Rain all morning");
    TTask &dentist = AddTask(tenth);
    dentist.fTask = QStringLiteral("Dentist");
    dentist.fFromTime = 9 * kHour;
    dentist.fNotes = QStringLiteral("Dr. M\u00FCller,\nat nine");
    TDay &fifth = diary.GetDay(At(2026, 3, 5));
    TConversation &talk = AddConversation(fifth);
    talk.fTitle = QStringLiteral("Anna");
    talk.fConversation = QStringLiteral("About the new zebra crossing");
    TShopping &market = AddShopping(fifth);
    market.fShop = QStringLiteral("Market");
    market.fShoppingList = QStringLiteral("Coffee, cheese (*?\\) and bread");
    fifth.fWeatherMoonPhase = QStringLiteral("Full Moon");
    fifth.fHealthCondition = QStringLiteral("A cold coming");
    fifth.fWeather = QStringLiteral("Fog, then sun");
    diary.GetDay(At(2026, 2, 28)).fBreakfast = QStringLiteral("Croissant and coffee");
    return diary;
}

} // namespace

class TestSearchInWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editMenuAfterFile();
    void keysOpenAndClose();
    void listFillsAsTheUserTypes();
    void dayShownAsItsFormStands();
    void dateAndPlaceInTheLocale_data();
    void dateAndPlaceInTheLocale();
    void badInput();
    void showsTheResult_data();
    void showsTheResult();
    void showingCommitsTheDayShownFirst();
    void failedCommitKeepsTheDay();
    void nextAndPrevious();
    void neverChangedNorCreated();
    void dayThatWentIsNotCreated();

private:
    std::unique_ptr<TmainForm> windowOn(const TDiary &aDiary);
    // Opens the bar with Find, types aText and waits for the list.
    void find(TmainForm &aWindow, const QString &aText);
    QTreeView *list(TmainForm &aWindow) { return Find<QTreeView>(aWindow, "ListViewSearchResults"); }
    const TSearchResultsModel &model(TmainForm &aWindow) {
        return *qobject_cast<const TSearchResultsModel *>(list(aWindow)->model());
    }
    // "date | where | snippet" of every row.
    QStringList rows(TmainForm &aWindow);
    QString shownDate(TmainForm &aWindow) {
        return Find<QDateTimeEdit>(aWindow, "DateTimePicker1")->date().toString(Qt::ISODate);
    }

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestSearchInWindow::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::German));
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestSearchInWindow::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<TmainForm> TestSearchInWindow::windowOn(const TDiary &aDiary) {
    const QString path = fDir->filePath(QStringLiteral("Diary.Maplewick"));
    WriteDiaryFile(path, aDiary);
    StoreSettings(path, {});
    auto window = std::make_unique<TmainForm>(FixedClock());
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

void TestSearchInWindow::find(TmainForm &aWindow, const QString &aText) {
    Find<QAction>(aWindow, "MenuItemFind")->trigger();
    auto *field = Find<QLineEdit>(aWindow, "EditSearch");
    QVERIFY(field->isVisible());
    field->clear();
    QTest::keyClicks(field, aText);
    // The list follows after the typing pause.
    QTRY_COMPARE(model(aWindow).Results().query, ParseSearchQuery(aText, *std::make_unique<TTextFolder>()));
}

QStringList TestSearchInWindow::rows(TmainForm &aWindow) {
    QStringList shown;
    const QAbstractItemModel &results = *list(aWindow)->model();
    for (int row = 0; row < results.rowCount(); ++row) {
        QString marked = model(aWindow).SnippetAt(row).text;
        const auto &marks = model(aWindow).SnippetAt(row).marks;
        for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark)
            marked.insert(mark->End(), QLatin1Char(']')).insert(mark->start, QLatin1Char('['));
        shown << results.index(row, 0).data().toString() + " | " + results.index(row, 1).data().toString() +
                     " | " + marked;
    }
    return shown;
}

void TestSearchInWindow::editMenuAfterFile() {
    auto window = windowOn(diaryToSearch());
    const QList<QAction *> menus = window->menuBar()->actions();
    QVERIFY(menus.size() > 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    // Without an access key: each of its letters is another's (the keys
    // test walks them all).
    QCOMPARE(menus[1]->text(), QStringLiteral("Edit"));
    QCOMPARE(Find<QAction>(*window, "MenuItemFind")->shortcut(), QKeySequence(QKeySequence::Find));
    QCOMPARE(Find<QAction>(*window, "MenuItemFindNext")->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(Find<QAction>(*window, "MenuItemFindPrevious")->shortcut(),
             QKeySequence(Qt::SHIFT | Qt::Key_F3));
    QVERIFY(!Find<QWidget>(*window, "PanelSearch")->isVisible());
}

// Ctrl+F opens the bar with its field focused; Escape closes it and the day
// shown stays.
void TestSearchInWindow::keysOpenAndClose() {
    auto window = windowOn(diaryToSearch());
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    thoughts->setFocus();
    QTest::keyClick(thoughts, Qt::Key_F, Qt::ControlModifier);
    auto *field = Find<QLineEdit>(*window, "EditSearch");
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, "anna");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(shownDate(*window), QStringLiteral("2026-03-10"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!Find<QWidget>(*window, "PanelSearch")->isVisible());
    QCOMPARE(shownDate(*window), QStringLiteral("2026-03-10"));
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("Met Anna at the Caf\u00E9 Central."));
}

void TestSearchInWindow::listFillsAsTheUserTypes() {
    auto window = windowOn(diaryToSearch());
    find(*window, "cafe");
    QCOMPARE(rows(*window),
             QStringList{"Dienstag, 10. M\u00E4rz 2026 | Thoughts | Met Anna at the [Caf\u00E9] Central."});
    QCOMPARE(Find<QLabel>(*window, "LabelSearchCount")->text(), QStringLiteral("1 found"));

    find(*window, "coffee");
    QCOMPARE(rows(*window), (QStringList{"Donnerstag, 5. M\u00E4rz 2026 | Shopping 00:00 Market: Shopping "
                                         "list | [Coffee], cheese (*?\\) and bread",
                                         "Samstag, 28. Februar 2026 | Breakfast | Croissant and [coffee]"}));
    QCOMPARE(Find<QLabel>(*window, "LabelSearchCount")->text(), QStringLiteral("2 found"));

    find(*window, "anna muller");
    QCOMPARE(rows(*window),
             (QStringList{
                 "Dienstag, 10. M\u00E4rz 2026 | Thoughts | Met [Anna] at the Caf\u00E9 Central.",
                 "Dienstag, 10. M\u00E4rz 2026 | Task 09:00 Dentist: Notes | Dr. [M\u00FCller], at nine"}));

    // A phrase is the words as written, the line break one blank, the comma
    // part of it.
    find(*window, "\"muller at nine\"");
    QCOMPARE(model(*window).rowCount(), 0);
    find(*window, "\"muller, at nine\"");
    QCOMPARE(
        rows(*window),
        QStringList{"Dienstag, 10. M\u00E4rz 2026 | Task 09:00 Dentist: Notes | Dr. [M\u00FCller, at nine]"});
    find(*window, "zebra coffee");
    QCOMPARE(model(*window).rowCount(), 2);
    find(*window, "zebra croissant");
    QCOMPARE(model(*window).rowCount(), 0);
    QCOMPARE(Find<QLabel>(*window, "LabelSearchCount")->text(), QStringLiteral("Nothing found"));
}

// What is typed into the day shown is found before any commit, and what
// was typed over is not.
void TestSearchInWindow::dayShownAsItsFormStands() {
    auto window = windowOn(diaryToSearch());
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 10));
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    thoughts->selectAll();
    QTest::keyClicks(thoughts, "Quiet evening");
    auto *notes = Find<QPlainTextEdit>(*window, "RichEditNotes");
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, " umbrella");
    find(*window, "quiet");
    QCOMPARE(rows(*window), QStringList{"Dienstag, 10. M\u00E4rz 2026 | Thoughts | [Quiet] evening"});
    find(*window, "anna");
    QCOMPARE(rows(*window), QStringList{"Donnerstag, 5. M\u00E4rz 2026 | Conversation 00:00 Anna | [Anna]"});
    find(*window, "umbrella");
    QCOMPARE(
        rows(*window),
        QStringList{"Dienstag, 10. M\u00E4rz 2026 | Task 08:00 Walk: Notes | Rain all morning [umbrella]"});
    // Only the form: the day holds what it held.
    QCOMPARE(window->CurrentDay()->fThoughts, QStringLiteral("Met Anna at the Caf\u00E9 Central."));
}

// The locale's date with its weekday, and the entry's start in its short
// time format, to the minute in the C locale too.
void TestSearchInWindow::dateAndPlaceInTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("row");
    QTest::newRow("C") << QLocale::c() << "Tuesday, 10 March 2026 | Task 09:00 Dentist | [Dentist]";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << "Tuesday, March 10, 2026 | Task 9:00 AM Dentist | [Dentist]";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << "Dienstag, 10. M\u00E4rz 2026 | Task 09:00 Dentist | [Dentist]";
}

void TestSearchInWindow::dateAndPlaceInTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, row);
    QLocale::setDefault(locale);
    auto window = windowOn(diaryToSearch());
    find(*window, "dentist");
    QCOMPARE(rows(*window), QStringList{row});
}

void TestSearchInWindow::badInput() {
    TDiary diary = diaryToSearch();
    TDay &many = diary.GetDay(At(2026, 1, 1));
    for (int i = 0; i < 20000; ++i)
        AddTask(many).fNotes = QStringLiteral("e e e e e");
    diary.GetDay(At(2026, 1, 2)).fThoughts =
        QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" half");
    diary.GetDay(At(2026, 1, 3)).fPicture = QByteArray("\xff\xd8 broken picture bytes");
    auto window = windowOn(diary);
    find(*window, "");
    QCOMPARE(model(*window).rowCount(), 0);
    QCOMPARE(Find<QLabel>(*window, "LabelSearchCount")->text(), QString());
    find(*window, "   \"\" ");
    QCOMPARE(model(*window).rowCount(), 0);
    find(*window, "(*?\\)");
    QCOMPARE(model(*window).rowCount(), 1);
    find(*window, "*");
    QCOMPARE(model(*window).rowCount(), 1);
    find(*window, "half");
    QCOMPARE(model(*window).rowCount(), 1);
    QVERIFY(
        rows(*window).front().endsWith(QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" [half]")));
    // 100,000 times: the first rows at once, the others while the window is
    // idle, every text found once, the count in the locale's digits.
    find(*window, "e");
    auto *count = Find<QLabel>(*window, "LabelSearchCount");
    QTRY_VERIFY(!count->text().endsWith(QStringLiteral("\u2026")));
    QVERIFY(model(*window).rowCount() > 40000); // each task's title and notes
    QCOMPARE(count->text(), QStringLiteral("%1 found").arg(QLocale().toString(model(*window).rowCount())));
    QVERIFY(count->text().contains(QLatin1Char('.'))); // German digit groups
    list(*window)->scrollToBottom();
    QTest::qWait(1);
}

void TestSearchInWindow::showsTheResult_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("selected");
    QTest::newRow("thoughts") << "central" << 0 << "2026-03-10"
                              << "TabSheetThoughts"
                              << "RichEditThoughts"
                              << "Central";
    QTest::newRow("a task's title") << "dentist" << 0 << "2026-03-10"
                                    << "TabSheetTasks"
                                    << "EditTask"
                                    << "Dentist";
    QTest::newRow("notes of a task not shown first") << "\"muller, at\"" << 0 << "2026-03-10"
                                                     << "TabSheetTasks"
                                                     << "RichEditNotes" << QString("M\u00FCller,\u2029at");
    QTest::newRow("a conversation") << "zebra" << 0 << "2026-03-05"
                                    << "TabSheetConversations"
                                    << "RichEditConversation"
                                    << "zebra";
    QTest::newRow("a shop") << "market" << 0 << "2026-03-05"
                            << "TabSheetShopping"
                            << "EditShop"
                            << "Market";
    QTest::newRow("a shopping list") << "cheese" << 0 << "2026-03-05"
                                     << "TabSheetShopping"
                                     << "RichEditShoppingList"
                                     << "cheese";
    QTest::newRow("the moon phase") << "moon" << 0 << "2026-03-05"
                                    << "TabSheetWeather"
                                    << "ComboBoxWeatherMoonPhase"
                                    << "Moon";
    QTest::newRow("health condition") << "cold" << 0 << "2026-03-05"
                                      << "TabSheetHealth"
                                      << "RichEditlHealthCondition"
                                      << "cold";
    QTest::newRow("weather today") << "fog" << 0 << "2026-03-05"
                                   << "TabSheetWeather"
                                   << "RichEditWeatherToday"
                                   << "Fog";
    QTest::newRow("breakfast") << "croissant" << 0 << "2026-02-28"
                               << "TabSheetMeals"
                               << "RichEditBreakfast"
                               << "Croissant";
}

// A click on a result shows its day, the page and entry that hold the
// match, and selects the match in its control.
void TestSearchInWindow::showsTheResult() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QString, date);
    QFETCH(QString, sheet);
    QFETCH(QString, control);
    QFETCH(QString, selected);
    auto window = windowOn(diaryToSearch());
    // Sub-pages showing the charts, so that the text's sub-page must come up.
    Find<QTabWidget>(*window, "PageControlHealth")->setCurrentIndex(1);
    Find<QTabWidget>(*window, "PageControlWeather")->setCurrentIndex(1);
    find(*window, query);
    QTreeView *results = list(*window);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualRect(results->model()->index(row, 0)).center());
    QCOMPARE(shownDate(*window), date);
    QCOMPARE(ToQDate(window->CurrentDay()->fDate).toString(Qt::ISODate), date);
    auto *pages = Find<QTabWidget>(*window, "PageControlAll");
    QCOMPARE(pages->currentWidget()->objectName(), sheet);
    QWidget *shown = Find<QWidget>(*window, qPrintable(control));
    QVERIFY(shown->isVisible());
    QCOMPARE(selectedText(shown), selected);
    QVERIFY(shown->hasFocus());
    // The entry holding it is its list's current one, its row selected.
    if (control == "RichEditNotes") {
        QCOMPARE(Find<QLineEdit>(*window, "EditTask")->text(), QStringLiteral("Dentist"));
        QCOMPARE(Find<QTreeWidget>(*window, "ListViewTasks")->currentItem()->text(2),
                 QStringLiteral("Dentist"));
    }
}

// Showing a result is the usual date switch: the edits of the day shown are
// taken into it first.
void TestSearchInWindow::showingCommitsTheDayShownFirst() {
    auto window = windowOn(diaryToSearch());
    QTest::keyClicks(Find<QPlainTextEdit>(*window, "RichEditThoughts"), "typed today");
    find(*window, "croissant");
    QTest::keyClick(Find<QLineEdit>(*window, "EditSearch"), Qt::Key_Return);
    QCOMPARE(shownDate(*window), QStringLiteral("2026-02-28"));
    TDay *today = nullptr;
    for (const auto &day : window->Diary()->fDB)
        if (ToQDate(day->fDate) == QDate(2026, 3, 12))
            today = day.get();
    QVERIFY(today);
    QCOMPARE(today->fThoughts, QStringLiteral("typed today"));
    QVERIFY(window->GetDialogUpdated()); // by the edit, as any commit does
}

// A number field that is not a number stops the switch: the error box, and
// the day shown stays shown and current.
void TestSearchInWindow::failedCommitKeepsTheDay() {
    auto window = windowOn(diaryToSearch());
    Find<QLineEdit>(*window, "EditWeight1")->setText(QStringLiteral("8x"));
    find(*window, "croissant");
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QTest::keyClick(Find<QLineEdit>(*window, "EditSearch"), Qt::Key_Return);
    QTRY_VERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'8x' ist kein g\u00FCltiger Gleitkommawert.")});
    QCOMPARE(shownDate(*window), QStringLiteral("2026-03-12"));
    QCOMPARE(ToQDate(window->CurrentDay()->fDate), QDate(2026, 3, 12));
    QCOMPARE(Find<QLineEdit>(*window, "EditWeight1")->text(), QStringLiteral("8x"));
}

// F3 and Shift+F3 go through the results and around.
void TestSearchInWindow::nextAndPrevious() {
    auto window = windowOn(diaryToSearch());
    find(*window, "anna");
    QCOMPARE(model(*window).rowCount(), 2);
    QAction *next = Find<QAction>(*window, "MenuItemFindNext");
    QAction *previous = Find<QAction>(*window, "MenuItemFindPrevious");
    QStringList seen;
    const auto see = [&] {
        seen << shownDate(*window) + " " +
                    Find<QTabWidget>(*window, "PageControlAll")->currentWidget()->objectName();
    };
    for (int i = 0; i < 3; ++i) {
        next->trigger();
        see();
    }
    previous->trigger();
    see();
    previous->trigger();
    see();
    QCOMPARE(seen, (QStringList{"2026-03-10 TabSheetThoughts", "2026-03-05 TabSheetConversations",
                                "2026-03-10 TabSheetThoughts", "2026-03-05 TabSheetConversations",
                                "2026-03-10 TabSheetThoughts"}));
    QCOMPARE(list(*window)->currentIndex().row(), 0);
    previous->trigger();
    QCOMPARE(selectedText(Find<QWidget>(*window, "EditConversationTitle")), QStringLiteral("Anna"));
    // Closed, F3 opens the bar again and goes on.
    Find<QWidget>(*window, "PanelSearch")->hide();
    next->trigger();
    QVERIFY(Find<QWidget>(*window, "PanelSearch")->isVisible());
}

// Searching and showing results on an unchanged diary leaves it unchanged:
// not marked changed, no day created.
void TestSearchInWindow::neverChangedNorCreated() {
    auto window = windowOn(diaryToSearch());
    const size_t days = window->Diary()->fDB.size();
    for (const char *query : {"anna", "coffee", "zebra", "nothing at all", "e"}) {
        find(*window, query);
        for (int i = 0; i < std::min(model(*window).rowCount(), 4); ++i)
            Find<QAction>(*window, "MenuItemFindNext")->trigger();
    }
    QVERIFY(!window->GetDialogUpdated());
    QCOMPARE(window->Diary()->fDB.size(), days);
}

// A result whose day left the diary (emptied and saved) is not shown, and
// no day is made for it; the list is searched again.
void TestSearchInWindow::dayThatWentIsNotCreated() {
    auto window = windowOn(diaryToSearch());
    find(*window, "croissant");
    QCOMPARE(model(*window).rowCount(), 1);
    QTest::keyClick(Find<QLineEdit>(*window, "EditSearch"), Qt::Key_Return);
    auto *breakfast = Find<QPlainTextEdit>(*window, "RichEditBreakfast");
    breakfast->selectAll();
    QTest::keyClick(breakfast, Qt::Key_Delete);
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 12));
    Find<QAction>(*window, "MenuItemSave")->trigger(); // drops the emptied day
    const size_t days = window->Diary()->fDB.size();
    QTreeView *results = list(*window);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualRect(results->model()->index(0, 0)).center());
    QCOMPARE(shownDate(*window), QStringLiteral("2026-03-12"));
    QCOMPARE(window->Diary()->fDB.size(), days);
    QTRY_COMPARE(model(*window).rowCount(), 0);
}

QTEST_MAIN(TestSearchInWindow)
#include "tst_search_in_window.moc"
