// The three activity lists inside the real main window: entries belong to the
// day shown, the lists take part in the commit and the change check, and a bad
// amount ends in the window's error box.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"

#include "app/lists/ListTraits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <tuple>

using namespace maplewick;
using namespace maplewick::test;

enum class ListKind { Tasks, Conversations, Shopping };
Q_DECLARE_METATYPE(ListKind)

namespace {

constexpr double kHour = 1.0 / 24.0;

// Runs aWork with the traits of aKind (names of its controls, the day's list).
template <class F> void withTraits(ListKind aKind, F &&aWork) {
    switch (aKind) {
    case ListKind::Tasks:
        return aWork(TTaskListTraits{});
    case ListKind::Conversations:
        return aWork(TConversationListTraits{});
    case ListKind::Shopping:
        return aWork(TShoppingListTraits{});
    }
}

const char *sheetName(ListKind aKind) {
    switch (aKind) {
    case ListKind::Tasks:
        return "TabSheetTasks";
    case ListKind::Conversations:
        return "TabSheetConversations";
    case ListKind::Shopping:
        return "TabSheetShopping";
    }
    return nullptr;
}

template <class Traits> auto &addStored(TDay &aDay, double aFrom, const QString &aTitle) {
    auto &entry = AddEntry(Traits::List(aDay), Traits::LastID(aDay));
    entry.fFromTime = aFrom;
    entry.fToTime = aFrom + kHour;
    entry.*Traits::kTitle = aTitle;
    return entry;
}

bool saveEnabled(QWidget &aWindow) {
    return Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled();
}

QStringList column(QTreeWidget *aList, int aColumn) {
    QStringList texts;
    for (int i = 0; i < aList->topLevelItemCount(); ++i)
        texts << aList->topLevelItem(i)->text(aColumn);
    return texts;
}

// The title column of the selected row, empty when none is selected.
QString selectedTitle(QTreeWidget *aList) {
    const QList<QTreeWidgetItem *> selected = aList->selectedItems();
    return selected.size() == 1 ? selected.front()->text(2) : QString();
}

template <class Traits> QStringList storedTitles(TDay &aDay) {
    QStringList titles;
    for (const auto &entry : Traits::List(aDay))
        titles << (*entry).*Traits::kTitle;
    return titles;
}

} // namespace

class TestMainWindowLists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addAndDeleteMarkTheDiaryChanged_data();
    void addAndDeleteMarkTheDiaryChanged();
    void typingATitleResortsAndKeepsTheRowSelected();
    void entriesBelongToTheirDay();
    void shoppingTotal_data();
    void shoppingTotal();
    void badAmountShowsTheConversionError();
    void entryTextCommittedOnDateSwitch_data();
    void entryTextCommittedOnDateSwitch();
    void addByKeyboardThenTypeTheTitle_data();
    void addByKeyboardThenTypeTheTitle();
    void deleteRemovesTheEntryShown_data();
    void deleteRemovesTheEntryShown();

private:
    // A window shown on a saved diary holding aDays; today (12 March 2026)
    // is current, and is created when aDays does not hold it.
    std::unique_ptr<TmainForm> windowOn(std::vector<std::unique_ptr<TDay>> aDays);
    std::unique_ptr<TmainForm> windowOn(std::unique_ptr<TDay> aDay);
    static void showSheet(TmainForm &aWindow, ListKind aKind);
    static void pickDate(TmainForm &aWindow, QDate aDate);
    static void retype(QLineEdit *aEdit, const QString &aText);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestMainWindowLists::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestMainWindowLists::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<TmainForm> TestMainWindowLists::windowOn(std::vector<std::unique_ptr<TDay>> aDays) {
    TDiary diary;
    for (auto &day : aDays)
        diary.fDB.push_back(std::move(day));
    const QString path = fDir->filePath(QStringLiteral("Lists.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});
    auto window = std::make_unique<TmainForm>(FixedClock());
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

std::unique_ptr<TmainForm> TestMainWindowLists::windowOn(std::unique_ptr<TDay> aDay) {
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(std::move(aDay));
    return windowOn(std::move(days));
}

void TestMainWindowLists::showSheet(TmainForm &aWindow, ListKind aKind) {
    Find<QTabWidget>(aWindow, "PageControlAll")->setCurrentWidget(Find<QWidget>(aWindow, sheetName(aKind)));
}

void TestMainWindowLists::pickDate(TmainForm &aWindow, QDate aDate) {
    Find<QDateTimeEdit>(aWindow, "DateTimePicker1")->setDate(aDate);
}

// Replaces the edit's text keystroke by keystroke, as a user would.
void TestMainWindowLists::retype(QLineEdit *aEdit, const QString &aText) {
    aEdit->selectAll();
    QTest::keyClicks(aEdit, aText);
}

void TestMainWindowLists::addAndDeleteMarkTheDiaryChanged_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("newTitle");
    for (const auto &[kind, name, title] :
         {std::tuple{ListKind::Tasks, "task", "New Task"},
          std::tuple{ListKind::Conversations, "conversation", "New Conversation"},
          std::tuple{ListKind::Shopping, "shopping", "New Shop"}}) {
        QTest::addRow("add %s", name) << kind << true << QString::fromLatin1(title);
        QTest::addRow("delete %s", name) << kind << false << QString::fromLatin1(title);
    }
}

// A saved diary whose day holds one entry in each list: adding gives the
// next ID of the day's counter, deleting the only entry resets the controls;
// both enable Save, and the other lists stay as they were.
void TestMainWindowLists::addAndDeleteMarkTheDiaryChanged() {
    QFETCH(ListKind, kind);
    QFETCH(bool, add);
    QFETCH(QString, newTitle);
    auto stored = std::make_unique<TDay>(At(2026, 3, 12));
    addStored<TTaskListTraits>(*stored, 9 * kHour, QStringLiteral("Dentist"));
    addStored<TConversationListTraits>(*stored, 9 * kHour, QStringLiteral("Anna"));
    addStored<TShoppingListTraits>(*stored, 9 * kHour, QStringLiteral("Bakery")).fTotalPurchaseAmount = 4;
    auto window = windowOn(std::move(stored));
    QVERIFY(window);
    TDay &day = *window->CurrentDay();
    QVERIFY(!saveEnabled(*window));
    showSheet(*window, kind);

    withTraits(kind, [&](auto aTraits) {
        using Traits = decltype(aTraits);
        const TListPageLayout &names = Traits::kLayout;
        auto *list = Find<QTreeWidget>(*window, names.list);
        auto *title = Find<QLineEdit>(*window, names.titleEdit);
        auto *from = Find<QTimeEdit>(*window, names.fromPicker);
        auto *to = Find<QTimeEdit>(*window, names.toPicker);
        QCOMPARE(selectedTitle(list), (*Traits::List(day).front()).*Traits::kTitle);

        if (add) {
            QTest::mouseClick(Find<QPushButton>(*window, names.addButton), Qt::LeftButton);
            QCOMPARE(Traits::List(day).size(), std::size_t(2));
            QCOMPARE(Traits::List(day).front()->fID, qint64(2)); // from 00:00 it sorts first
            QCOMPARE(selectedTitle(list), newTitle);
            QCOMPARE(title->text(), newTitle);
            QCOMPARE(from->time(), QTime(0, 0));
            QCOMPARE(to->time(), QTime(0, 1));
            QVERIFY(title->isEnabled());
        } else {
            QTest::mouseClick(Find<QPushButton>(*window, names.deleteButton), Qt::LeftButton);
            QVERIFY(Traits::List(day).empty());
            QCOMPARE(list->topLevelItemCount(), 0);
            QVERIFY(title->text().isEmpty());
            QVERIFY(!title->isEnabled());
            QVERIFY(!Find<QPushButton>(*window, names.deleteButton)->isEnabled());
            if constexpr (Traits::kHasAmount) {
                QCOMPARE(Find<QLineEdit>(*window, names.amountEdit)->text(), QStringLiteral("0"));
                QCOMPARE(Find<QLabel>(*window, names.totalLabel)->text(), QStringLiteral("0"));
            }
        }
    });
    QVERIFY(saveEnabled(*window));
    QCOMPARE(day.fTasks.size() + day.fConversations.size() + day.fShoppings.size(), std::size_t(add ? 4 : 2));
    QVERIFY(!window->Busy());
}

// Stored in the order f, b, d: "f" is current and stays selected while its
// title is typed over, wherever the re-sort moves its row.
void TestMainWindowLists::typingATitleResortsAndKeepsTheRowSelected() {
    auto stored = std::make_unique<TDay>(At(2026, 3, 12));
    for (const char *name : {"f", "b", "d"})
        addStored<TTaskListTraits>(*stored, 9 * kHour, QString::fromLatin1(name));
    auto window = windowOn(std::move(stored));
    QVERIFY(window);
    TDay &day = *window->CurrentDay();
    auto *list = Find<QTreeWidget>(*window, "ListViewTasks");
    auto *title = Find<QLineEdit>(*window, "EditTask");
    QCOMPARE(column(list, 2), (QStringList{"b", "d", "f"}));
    QCOMPARE(selectedTitle(list), QStringLiteral("f"));
    QCOMPARE(title->text(), QStringLiteral("f"));

    retype(title, QStringLiteral("a"));
    QCOMPARE(column(list, 2), (QStringList{"a", "b", "d"}));
    QCOMPARE(selectedTitle(list), QStringLiteral("a"));
    QTest::keyClick(title, Qt::Key_Home);
    QTest::keyClick(title, Qt::Key_E);
    QCOMPARE(column(list, 2), (QStringList{"b", "d", "ea"}));
    QCOMPARE(selectedTitle(list), QStringLiteral("ea"));
    // The day's own list is kept in the shown order, the entry edited in place.
    QCOMPARE(storedTitles<TTaskListTraits>(day), column(list, 2));
    QCOMPARE(day.fTasks.back()->fID, qint64(1));
    QVERIFY(saveEnabled(*window));
}

// Each day keeps its entries and numbers them with its own counter; the
// current entry follows the day shown.
void TestMainWindowLists::entriesBelongToTheirDay() {
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
    addStored<TTaskListTraits>(*days.back(), 8 * kHour, QStringLiteral("Today's"));
    days.push_back(std::make_unique<TDay>(At(2026, 3, 13)));
    TDay &friday = *days.back();
    friday.fLastTaskID = 5; // entries 1 to 5 were deleted once
    addStored<TTaskListTraits>(friday, 15 * kHour, QStringLiteral("Late"));
    addStored<TTaskListTraits>(friday, 7 * kHour, QStringLiteral("Early"));
    auto window = windowOn(std::move(days));
    QVERIFY(window);
    TDay *thursday = window->CurrentDay();
    auto *list = Find<QTreeWidget>(*window, "ListViewTasks");
    auto *addButton = Find<QPushButton>(*window, "ButtonAddTask");
    auto *title = Find<QLineEdit>(*window, "EditTask");

    QTest::mouseClick(addButton, Qt::LeftButton);
    QCOMPARE(thursday->fTasks.front()->fID, qint64(2));

    pickDate(*window, QDate(2026, 3, 13));
    QCOMPARE(column(list, 2), (QStringList{"Early", "Late"}));
    QCOMPARE(selectedTitle(list), QStringLiteral("Late")); // first as stored
    QCOMPARE(title->text(), QStringLiteral("Late"));
    QTest::mouseClick(addButton, Qt::LeftButton);
    QCOMPARE(window->CurrentDay()->fTasks.front()->fID, qint64(8));

    pickDate(*window, QDate(2026, 3, 14)); // a day the diary did not hold
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!title->isEnabled());
    QTest::mouseClick(addButton, Qt::LeftButton);
    QCOMPARE(window->CurrentDay()->fTasks.front()->fID, qint64(1));

    pickDate(*window, QDate(2026, 3, 12));
    QCOMPARE(window->CurrentDay(), thursday);
    QCOMPARE(column(list, 2), (QStringList{"New Task", "Today's"}));
    QCOMPARE(thursday->fTasks.size(), std::size_t(2));
    QCOMPARE(window->Diary()->fDB.size(), std::size_t(3));
}

void TestMainWindowLists::shoppingTotal_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "10.5"
                           << "12.5";
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << "10,5"
                           << "12,5";
}

void TestMainWindowLists::shoppingTotal() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QLocale::setDefault(locale);
    auto window = windowOn(std::make_unique<TDay>(At(2026, 3, 12)));
    QVERIFY(window);
    showSheet(*window, ListKind::Shopping);
    auto *amount = Find<QLineEdit>(*window, "EditTotalPurchaseAmount");
    auto *addButton = Find<QPushButton>(*window, "ButtonAddShopping");
    auto *totalLabel = Find<QLabel>(*window, "LabelTotalAmountOfPurchaes2");
    QCOMPARE(totalLabel->text(), QStringLiteral("0"));

    QTest::mouseClick(addButton, Qt::LeftButton);
    retype(amount, typed);
    QTest::mouseClick(addButton, Qt::LeftButton);
    retype(amount, QStringLiteral("2"));
    QCOMPARE(totalLabel->text(), total);
    QCOMPARE(column(Find<QTreeWidget>(*window, "ListViewShoppings"), 3).join(' '),
             "2 " + typed); // equal but for the amount
    const auto &trips = window->CurrentDay()->fShoppings;
    QCOMPARE(trips.size(), std::size_t(2));
    QCOMPARE(trips[0]->fTotalPurchaseAmount + trips[1]->fTotalPurchaseAmount, 12.5);
}

// A lone decimal separator is not an amount: the window's error box shows the
// conversion message, the trip keeps its amount, the list is not refilled,
// and the next valid text is taken.
void TestMainWindowLists::badAmountShowsTheConversionError() {
    auto stored = std::make_unique<TDay>(At(2026, 3, 12));
    addStored<TShoppingListTraits>(*stored, 9 * kHour, QStringLiteral("Bakery")).fTotalPurchaseAmount = 7.8;
    auto window = windowOn(std::move(stored));
    QVERIFY(window);
    showSheet(*window, ListKind::Shopping);
    const TShopping &trip = *window->CurrentDay()->fShoppings.front();
    auto *amount = Find<QLineEdit>(*window, "EditTotalPurchaseAmount");
    auto *list = Find<QTreeWidget>(*window, "ListViewShoppings");
    auto *shop = Find<QLineEdit>(*window, "EditShop");

    amount->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(".")); // past the key filter
    amount->selectAll();
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'.' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(fAnswerer->Titles(), QStringList{QStringLiteral("Maplewick")});
    QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::Critical);
    QCOMPARE(amount->text(), QStringLiteral("."));
    QCOMPARE(trip.fTotalPurchaseAmount, 7.8);
    QCOMPARE(column(list, 3), QStringList{QStringLiteral("7.8")});
    QCOMPARE(Find<QLabel>(*window, "LabelTotalAmountOfPurchaes2")->text(), QStringLiteral("7.8"));
    QVERIFY(!window->Busy());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // While the amount stays bad every change check of the list fails.
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QTest::keyClicks(shop, QStringLiteral("s"));
    QTRY_VERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 2);
    QCOMPARE(trip.fShop, QStringLiteral("Bakery"));

    QTest::keyClick(amount, Qt::Key_Backspace); // an empty amount counts as 0
    QCOMPARE(trip.fTotalPurchaseAmount, 0.0);
    QCOMPARE(trip.fShop, QStringLiteral("Bakerys"));
    QApplication::setActiveWindow(window.get()); // the error boxes took the focus
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    amount->setFocus();
    QVERIFY(amount->hasFocus());
    amount->clearFocus(); // leaving the emptied field shows "0" again
    QCOMPARE(amount->text(), QStringLiteral("0"));
    amount->setFocus();
    amount->end(false);
    QTest::keyClicks(amount, QStringLiteral("3"));
    QCOMPARE(trip.fTotalPurchaseAmount, 3.0);
    QCOMPARE(column(list, 3), QStringList{QStringLiteral("3")});
    QVERIFY(!window->Busy());
}

void TestMainWindowLists::entryTextCommittedOnDateSwitch_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("task notes") << ListKind::Tasks;
    QTest::newRow("conversation") << ListKind::Conversations;
    QTest::newRow("shopping list") << ListKind::Shopping;
}

// An entry's text reaches the entry only at the next commit; the entries'
// texts written with CR LF line breaks count as unchanged and keep them.
void TestMainWindowLists::entryTextCommittedOnDateSwitch() {
    QFETCH(ListKind, kind);
    const QString stored = QStringLiteral("first\r\nsecond");
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    addStored<TTaskListTraits>(*day, 9 * kHour, QStringLiteral("t")).fNotes = stored;
    addStored<TConversationListTraits>(*day, 9 * kHour, QStringLiteral("c")).fConversation = stored;
    addStored<TShoppingListTraits>(*day, 9 * kHour, QStringLiteral("s")).fShoppingList = stored;
    auto window = windowOn(std::move(day));
    QVERIFY(window);
    TDay *thursday = window->CurrentDay();
    showSheet(*window, kind);

    withTraits(kind, [&](auto aTraits) {
        using Traits = decltype(aTraits);
        auto *text = Find<QPlainTextEdit>(*window, Traits::kLayout.textEdit);
        QCOMPARE(text->toPlainText(), QStringLiteral("first\nsecond"));
        QTest::keyClick(text, Qt::Key_Right); // a key release runs the change check
        QVERIFY2(!saveEnabled(*window), "CR LF shown as a line feed is no change");
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("!"));
        QVERIFY(saveEnabled(*window));
        const QString &entryText = (*Traits::List(*thursday).front()).*Traits::kText;
        QCOMPARE(entryText, stored); // not taken yet

        pickDate(*window, QDate(2026, 3, 13));
        QVERIFY(text->toPlainText().isEmpty());
        QCOMPARE(entryText, QStringLiteral("first\nsecond!"));
        pickDate(*window, QDate(2026, 3, 12));
        QCOMPARE(text->toPlainText(), QStringLiteral("first\nsecond!"));
    });
    const int changed = kind == ListKind::Tasks ? 0 : kind == ListKind::Conversations ? 1 : 2;
    const QString texts[] = {thursday->fTasks.front()->fNotes,
                             thursday->fConversations.front()->fConversation,
                             thursday->fShoppings.front()->fShoppingList};
    for (int i = 0; i < 3; ++i) {
        if (i != changed)
            QCOMPARE(texts[i], stored);
    }
}

void TestMainWindowLists::addByKeyboardThenTypeTheTitle_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("task") << ListKind::Tasks;
    QTest::newRow("conversation") << ListKind::Conversations;
    QTest::newRow("shopping") << ListKind::Shopping;
}

// "Add" pressed with Space: the new entry's title has the focus, selected,
// so the words typed next (their blanks too) replace it and add nothing.
void TestMainWindowLists::addByKeyboardThenTypeTheTitle() {
    QFETCH(ListKind, kind);
    auto window = windowOn(std::make_unique<TDay>(At(2026, 3, 12)));
    QVERIFY(window);
    showSheet(*window, kind);
    withTraits(kind, [&](auto aTraits) {
        using Traits = decltype(aTraits);
        auto *add = Find<QPushButton>(*window, Traits::kLayout.addButton);
        auto *title = Find<QLineEdit>(*window, Traits::kLayout.titleEdit);
        add->setFocus();
        QVERIFY(add->hasFocus());
        QTest::keyClick(add, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), title);
        QCOMPARE(title->selectedText(), title->text());
        QVERIFY(!title->text().isEmpty());

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dentist at nine"));
        const auto &entries = Traits::List(*window->CurrentDay());
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE((*entries.front()).*Traits::kTitle, QStringLiteral("Dentist at nine"));
        QCOMPARE(column(Find<QTreeWidget>(*window, Traits::kLayout.list), 2),
                 QStringList{QStringLiteral("Dentist at nine")});
    });
}

void TestMainWindowLists::deleteRemovesTheEntryShown_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("then");
    // The ways of reaching a day, each with what a user may do in the list
    // next: a click that only brings the window to the front (below the
    // rows), Ctrl+Space or a Ctrl+click on the row, the arrow keys.
    QTest::newRow("date picker") << "picker"
                                 << "";
    QTest::newRow("Alt+Right, the list focused") << "Alt+Right"
                                                 << "";
    QTest::newRow("Alt+PgDown, the list focused, a click below the rows") << "Alt+PgDown"
                                                                          << "click below";
    QTest::newRow("Day menu, Ctrl+Space") << "menu"
                                          << "Ctrl+Space";
    QTest::newRow("filled-day button, Ctrl+click on the row") << "button"
                                                              << "Ctrl+click";
    QTest::newRow("Find, a click below the rows") << "find"
                                                  << "click below";
    QTest::newRow("window activated again, a click below the rows") << "activated"
                                                                    << "click below";
    QTest::newRow("date picker, the selection moved up") << "picker"
                                                         << "Up";
}

// Whichever way the day was reached and whatever was done in the list, the
// fields show the entry whose row is selected, and Delete removes that one.
void TestMainWindowLists::deleteRemovesTheEntryShown() {
    QFETCH(QString, way);
    QFETCH(QString, then);
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
    addStored<TTaskListTraits>(*days.back(), 8 * kHour, QStringLiteral("Today's"));
    days.push_back(std::make_unique<TDay>(At(2026, 3, 13)));
    addStored<TTaskListTraits>(*days.back(), 9 * kHour, QStringLiteral("c"));
    addStored<TTaskListTraits>(*days.back(), 8 * kHour, QStringLiteral("a"));
    addStored<TTaskListTraits>(*days.back(), 10 * kHour, QStringLiteral("b")).fNotes =
        QStringLiteral("gamma");
    auto window = windowOn(std::move(days));
    QVERIFY(window);
    auto *list = Find<QTreeWidget>(*window, "ListViewTasks");
    auto *title = Find<QLineEdit>(*window, "EditTask");
    list->setFocus();
    QVERIFY(list->hasFocus());

    if (way == QLatin1String("picker")) {
        pickDate(*window, QDate(2026, 3, 13));
    } else if (way == QLatin1String("Alt+Right")) {
        QTest::keyClick(list, Qt::Key_Right, Qt::AltModifier);
    } else if (way == QLatin1String("Alt+PgDown")) {
        QTest::keyClick(list, Qt::Key_PageDown, Qt::AltModifier);
    } else if (way == QLatin1String("menu")) {
        Find<QAction>(*window, "MenuItemNextDay")->trigger();
    } else if (way == QLatin1String("button")) {
        QTest::mouseClick(Find<QPushButton>(*window, "ButtonGoToNextFilledDay"), Qt::LeftButton);
    } else if (way == QLatin1String("find")) {
        Find<QAction>(*window, "MenuItemFind")->trigger();
        auto *field = Find<QLineEdit>(*window, "EditSearch");
        QTest::keyClicks(field, QStringLiteral("gamma"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(title->text(), QStringLiteral("b"));
    } else if (way == QLatin1String("activated")) {
        pickDate(*window, QDate(2026, 3, 13));
        list->setFocus();
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QCOMPARE(ToQDate(window->CurrentDay()->fDate), QDate(2026, 3, 13));
    QCOMPARE(selectedTitle(list), title->text());

    const QRect row = list->visualItemRect(list->selectedItems().value(0));
    if (then == QLatin1String("click below"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 5));
    else if (then == QLatin1String("Ctrl+Space"))
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    else if (then == QLatin1String("Ctrl+click"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    else if (then == QLatin1String("Up"))
        QTest::keyClick(list, Qt::Key_Up);

    const QString shown = title->text();
    QCOMPARE(selectedTitle(list), shown);
    QVERIFY(Find<QPushButton>(*window, "ButtonDeleteTask")->isEnabled());
    QTest::mouseClick(Find<QPushButton>(*window, "ButtonDeleteTask"), Qt::LeftButton);
    QStringList left{"a", "c", "b"}; // in the list's order, by their times
    left.removeOne(shown);
    QCOMPARE(column(list, 2), left);
    QCOMPARE(storedTitles<TTaskListTraits>(*window->CurrentDay()), left);
    QCOMPARE(selectedTitle(list), title->text());
    QVERIFY(saveEnabled(*window));
}

QTEST_MAIN(TestMainWindowLists)
#include "tst_main_window_lists.moc"
