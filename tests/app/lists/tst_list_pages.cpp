// The three activity list pages driven through their real widgets, held by a
// small host window that plays the main window's part.

#include "tests/app/lists/ListTestHost.h"
#include "tests/support/DialogHelper.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <memory>

using namespace maplewick;
using maplewick::test::TDialogAnswerer;
using maplewick::test::TListTestHost;

enum class ListKind { Tasks, Conversations, Shopping };
Q_DECLARE_METATYPE(ListKind)

namespace {

constexpr double kHour = 1.0 / 24.0;

// Runs aWork with the page of aKind (a generic lambda gets the typed page).
template <class F> void withPage(TListTestHost &aHost, ListKind aKind, F &&aWork) {
    switch (aKind) {
    case ListKind::Tasks:
        return aWork(*aHost.fTasks);
    case ListKind::Conversations:
        return aWork(*aHost.fConversations);
    case ListKind::Shopping:
        return aWork(*aHost.fShoppings);
    }
}

TListPageBase &basePage(TListTestHost &aHost, ListKind aKind) {
    TListPageBase *page = nullptr;
    withPage(aHost, aKind, [&](TListPageBase &aPage) { page = &aPage; });
    return *page;
}

template <class Traits>
typename Traits::Entry &addStored(TDay &aDay, double aFrom, double aTo, const QString &aTitle,
                                  double aAmount = 0) {
    auto &entry = AddEntry(Traits::List(aDay), Traits::LastID(aDay));
    entry.fFromTime = aFrom;
    entry.fToTime = aTo;
    entry.*Traits::kTitle = aTitle;
    if constexpr (Traits::kHasAmount)
        entry.*Traits::kAmount = aAmount;
    return entry;
}

QStringList column(const QTreeWidget *aList, int aColumn) {
    QStringList texts;
    for (int i = 0; i < aList->topLevelItemCount(); ++i)
        texts << aList->topLevelItem(i)->text(aColumn);
    return texts;
}

int selectedRow(const QTreeWidget *aList) {
    const auto selected = aList->selectedItems();
    return selected.size() == 1 ? aList->indexOfTopLevelItem(selected.front()) : -1;
}

void clickRow(QTreeWidget *aList, int aRow) {
    const QRect rect = aList->visualItemRect(aList->topLevelItem(aRow));
    QTest::mouseClick(aList->viewport(), Qt::LeftButton, {}, rect.center());
}

const char *listName(ListKind aKind) {
    switch (aKind) {
    case ListKind::Tasks:
        return "tasks";
    case ListKind::Conversations:
        return "conversations";
    default:
        return "shopping";
    }
}

void addListRows() {
    QTest::addColumn<ListKind>("kind");
    for (ListKind kind : {ListKind::Tasks, ListKind::Conversations, ListKind::Shopping})
        QTest::newRow(listName(kind)) << kind;
}

} // namespace

class TestListPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAsDocumented_data();
    void controlsAsDocumented();
    void emptyDay_data() { addListRows(); }
    void emptyDay();
    void addDeleteAdd_data() { addListRows(); }
    void addDeleteAdd();
    void showDayKeepsFirstStoredEntryCurrent_data() { addListRows(); }
    void showDayKeepsFirstStoredEntryCurrent();
    void typingATitleResortsAndKeepsTheRowSelected();
    void theSelectedRowIsTheEntryShown();
    void deleteRemovesTheEntryShown();
    void amountsAndTotal_data();
    void amountsAndTotal();
    void badAmountKeepsThePreviousAmount_data();
    void badAmountKeepsThePreviousAmount();
    void hostBindings();

private:
    TListTestHost &makeHost();
    std::unique_ptr<TListTestHost> fHost;
};

void TestListPages::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestListPages::cleanup() {
    if (fHost)
        QVERIFY(!fHost->fBusy);
    fHost.reset();
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

TListTestHost &TestListPages::makeHost() {
    fHost = std::make_unique<TListTestHost>();
    fHost->show();
    fHost->activateWindow();
    if (!QTest::qWaitForWindowActive(fHost.get()))
        qWarning("host window not active");
    return *fHost;
}

void TestListPages::controlsAsDocumented_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("tasks") << ListKind::Tasks
                           << QStringList{"ListViewTasks",   "DateTimePickerTaskFrom", "DateTimePickerTaskTo",
                                          "EditTask",        "RichEditNotes",          "ButtonAddTask",
                                          "ButtonDeleteTask"}
                           << QStringList{"From:", "To:", "Task:", "Notes:"}
                           << QStringList{"From", "To", "Task"} << QList<int>{60, 60, 305};
    QTest::newRow("conversations") << ListKind::Conversations
                                   << QStringList{"ListViewConversations",   "DateTimePickerFrom",
                                                  "DateTimePickerTo",        "EditConversationTitle",
                                                  "RichEditConversation",    "ButtonAddConversation",
                                                  "ButtonDeleteConversation"}
                                   << QStringList{"From:", "To:", "Title:", "Content of the conversation:"}
                                   << QStringList{"From", "To", "Conversation"} << QList<int>{60, 60, 305};
    QTest::newRow("shopping")
        << ListKind::Shopping << QStringList{"ListViewShoppings",        "DateTimePickerShoppingFrom",
                                             "DateTimePickerShoppingTo", "EditShop",
                                             "RichEditShoppingList",     "ButtonAddShopping",
                                             "ButtonDeleteShopping",     "EditTotalPurchaseAmount"}
        << QStringList{"From:", "To:", "Shop:", "Total purchase amount:", "Shopping list:"}
        << QStringList{"From", "To", "Shop", "Total purchase amount"} << QList<int>{60, 60, 180, 125};
}

void TestListPages::controlsAsDocumented() {
    QFETCH(ListKind, kind);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    TListPageBase &page = basePage(makeHost(), kind);

    for (const QString &name : names)
        QVERIFY2(page.findChild<QWidget *>(name), qPrintable(name));
    QStringList buddyCaptions;
    for (const QLabel *label : page.findChildren<QLabel *>())
        if (label->buddy())
            buddyCaptions << label->text();
    QCOMPARE(buddyCaptions, captions);
    QCOMPARE(page.AddButton()->text(), QStringLiteral("Add"));
    QCOMPARE(page.DeleteButton()->text(), QStringLiteral("Delete"));

    QTreeWidget *list = page.ListView();
    QCOMPARE(list->columnCount(), headers.size());
    QHeaderView *header = list->header();
    for (int i = 0; i < headers.size(); ++i) {
        QCOMPARE(list->headerItem()->text(i), headers[i]);
        QVERIFY(header->sectionSize(i) >= widths[i]);
        header->resizeSection(i, 10); // the documented width is also the minimum
        QCOMPARE(header->sectionSize(i), widths[i]);
    }
    // Without a manual resize the time columns fit the locale's longest time
    // ("11:59:59 PM") and the headers fit their captions.
    TListTestHost wide;
    QTreeWidget *fitted = basePage(wide, kind).ListView();
    const int timeText = fitted->fontMetrics().horizontalAdvance(TimeToStr(1 - 1.0 / 86400));
    QVERIFY(fitted->header()->sectionSize(0) > timeText);
    QVERIFY(fitted->header()->sectionSize(1) > timeText);
    for (int i = 0; i < headers.size(); ++i)
        QVERIFY(fitted->header()->sectionSize(i) >= fitted->header()->sectionSizeHint(i));
    QVERIFY(!header->sectionsClickable());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);

    if (kind == ListKind::Shopping) {
        QLabel *total = page.findChild<QLabel *>(QStringLiteral("LabelTotalAmountOfPurchaes2"));
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("0"));
        QVERIFY(total->font().bold());
        QCOMPARE(total->palette().color(QPalette::WindowText), QColor(Qt::red));
        bool captionFound = false;
        for (const QLabel *label : page.findChildren<QLabel *>())
            captionFound |= label->text() == QStringLiteral("Total amount of purchases:");
        QVERIFY(captionFound);
    } else {
        QVERIFY(!page.AmountEdit());
        QVERIFY(!page.TotalLabel());
    }
}

void TestListPages::emptyDay() {
    QFETCH(ListKind, kind);
    TListTestHost &host = makeHost();
    host.ShowDay();
    const QTime now = QTime::currentTime();
    TListPageBase &page = basePage(host, kind);
    host.ShowPage(page);

    QCOMPARE(page.ListView()->topLevelItemCount(), 0);
    for (QTimeEdit *picker : {page.FromPicker(), page.ToPicker()}) {
        QVERIFY(!picker->isEnabled());
        const int apart = qAbs(picker->time().secsTo(now));
        QVERIFY2(apart <= 2 || apart >= 86398, qPrintable(picker->time().toString()));
    }
    QVERIFY(!page.TitleEdit()->isEnabled());
    QVERIFY(page.TitleEdit()->text().isEmpty());
    QVERIFY(!page.TextEdit()->isEnabled());
    QVERIFY(page.TextEdit()->toPlainText().isEmpty());
    QVERIFY(!page.DeleteButton()->isEnabled());
    QVERIFY(page.AddButton()->isEnabled());
    if (page.AmountEdit()) {
        QVERIFY(!page.AmountEdit()->isEnabled());
        QCOMPARE(page.AmountEdit()->text(), QStringLiteral("0"));
        QCOMPARE(page.TotalLabel()->text(), QStringLiteral("0"));
    }
    withPage(host, kind, [](auto &aPage) { QVERIFY(!aPage.Current()); });
    QVERIFY(!host.fDialogUpdated);
}

void TestListPages::addDeleteAdd() {
    QFETCH(ListKind, kind);
    TListTestHost &host = makeHost();
    host.ShowDay();
    withPage(host, kind, [&](auto &page) {
        host.ShowPage(page);
        using Traits = typename std::remove_reference_t<decltype(page)>::ListTraits;
        const QString defaultTitle = typename Traits::Entry().*Traits::kTitle;

        QTest::mouseClick(page.AddButton(), Qt::LeftButton);
        auto &list = Traits::List(host.fDay);
        QCOMPARE(list.size(), 1u);
        QCOMPARE(list.front()->fID, 1);
        QCOMPARE(page.Current(), list.front().get());
        QVERIFY(host.fDialogUpdated);
        QCOMPARE(column(page.ListView(), 2), QStringList{defaultTitle});
        QCOMPARE(column(page.ListView(), 0), QStringList{TimeToStr(0)});
        QCOMPARE(column(page.ListView(), 1), QStringList{TimeToStr(1.0 / 1440)});
        QCOMPARE(selectedRow(page.ListView()), 0);
        QCOMPARE(page.FromPicker()->time(), QTime(0, 0));
        QCOMPARE(page.ToPicker()->time(), QTime(0, 1));
        QCOMPARE(page.TitleEdit()->text(), defaultTitle);
        QVERIFY(page.TitleEdit()->isEnabled() && page.DeleteButton()->isEnabled());
        // The add itself changed nothing in the entry: the check finds no difference.
        host.fDialogUpdated = false;
        host.CheckForChanges();
        QVERIFY(!host.fDialogUpdated);

        QTest::mouseClick(page.DeleteButton(), Qt::LeftButton);
        QVERIFY(list.empty());
        QVERIFY(!page.Current());
        QVERIFY(host.fDialogUpdated);
        QCOMPARE(page.ListView()->topLevelItemCount(), 0);
        QVERIFY(!page.TitleEdit()->isEnabled() && !page.DeleteButton()->isEnabled());
        QVERIFY(page.TitleEdit()->text().isEmpty());

        QTest::mouseClick(page.AddButton(), Qt::LeftButton);
        QCOMPARE(list.size(), 1u);
        QCOMPARE(list.front()->fID, 2);
        QCOMPARE(Traits::LastID(host.fDay), 2);
    });
}

void TestListPages::showDayKeepsFirstStoredEntryCurrent() {
    QFETCH(ListKind, kind);
    TListTestHost &host = makeHost();
    withPage(host, kind, [&](auto &page) {
        host.ShowPage(page);
        using Traits = typename std::remove_reference_t<decltype(page)>::ListTraits;
        TDay &day = host.fDay;
        auto &stored = addStored<Traits>(day, 11 * kHour, 12 * kHour, "late", 2);
        addStored<Traits>(day, 9 * kHour, 10 * kHour, "b", 10.5);
        addStored<Traits>(day, 9 * kHour, 10 * kHour, "A");
        host.ShowDay();

        QCOMPARE(page.Current(), &stored);
        QCOMPARE(column(page.ListView(), 2), (QStringList{"A", "b", "late"}));
        QCOMPARE(selectedRow(page.ListView()), 2);
        QCOMPARE(page.TitleEdit()->text(), QStringLiteral("late"));
        QCOMPARE(page.FromPicker()->time(), QTime(11, 0));
        // The day's own list is now in entry order, as a save will write it.
        QCOMPARE(Traits::List(day).back().get(), &stored);
        QVERIFY(!host.fDialogUpdated);
    });
}

void TestListPages::typingATitleResortsAndKeepsTheRowSelected() {
    TListTestHost &host = makeHost();
    for (const char *title : {"b", "m", "x"})
        addStored<TTaskListTraits>(host.fDay, 9 * kHour, 10 * kHour, title);
    TTask &edited = *host.fDay.fTasks[1];
    host.ShowDay();
    TTaskListPage &page = *host.fTasks;
    host.ShowPage(page);
    clickRow(page.ListView(), 1);
    QCOMPARE(page.Current(), &edited);

    page.TitleEdit()->setFocus();
    page.TitleEdit()->selectAll();
    struct Step {
        Qt::Key key;
        QString title;
        int row;
    };
    for (const Step &step : {Step{Qt::Key_Y, "y", 2}, Step{Qt::Key_Backspace, "", 0}, Step{Qt::Key_C, "c", 1},
                             Step{Qt::Key_Z, "cz", 1}}) {
        QTest::keyClick(page.TitleEdit(), step.key);
        QCOMPARE(edited.fTask, step.title);
        QCOMPARE(selectedRow(page.ListView()), step.row);
        QCOMPARE(page.ListView()->topLevelItem(step.row)->text(2), step.title);
    }
    QVERIFY(host.fDialogUpdated);
    QCOMPARE(page.Current(), &edited);
}

void TestListPages::theSelectedRowIsTheEntryShown() {
    TListTestHost &host = makeHost();
    TConversation &first = addStored<TConversationListTraits>(host.fDay, 8 * kHour, 9 * kHour, "first");
    TConversation &second = addStored<TConversationListTraits>(host.fDay, 10 * kHour, 11 * kHour, "second");
    host.ShowDay();
    TConversationListPage &page = *host.fConversations;
    host.ShowPage(page);
    QCOMPARE(page.Current(), &first);

    // Text typed for the current entry is taken when another row is clicked.
    QTest::keyClicks(page.TextEdit(), "said");
    const int updates = host.fDialogUpdatedCalls;
    clickRow(page.ListView(), 1);
    QCOMPARE(first.fConversation, QStringLiteral("said"));
    QCOMPARE(page.Current(), &second);
    QCOMPARE(page.TitleEdit()->text(), QStringLiteral("second"));
    QCOMPARE(page.FromPicker()->time(), QTime(10, 0));
    QVERIFY(page.TextEdit()->toPlainText().isEmpty());
    QCOMPARE(host.fDialogUpdatedCalls, updates); // a click changes nothing in the diary

    // A selection moved with the keyboard shows its entry the same way.
    QTest::keyClicks(page.TextEdit(), "heard");
    page.ListView()->setFocus();
    QTest::keyClick(page.ListView(), Qt::Key_Up);
    QCOMPARE(selectedRow(page.ListView()), 0);
    QCOMPARE(page.Current(), &first);
    QCOMPARE(page.TitleEdit()->text(), QStringLiteral("first"));
    QCOMPARE(page.TextEdit()->toPlainText(), QStringLiteral("said"));
    QCOMPARE(second.fConversation, QStringLiteral("heard"));

    // Neither a click below the rows nor Ctrl+Space leaves the entry shown
    // without its row.
    QTest::mouseClick(page.ListView()->viewport(), Qt::LeftButton, {},
                      QPoint(10, page.ListView()->viewport()->height() - 5));
    QCOMPARE(page.Current(), &first);
    QCOMPARE(selectedRow(page.ListView()), 0);
    QTest::keyClick(page.ListView(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(selectedRow(page.ListView()), 0);
    QCOMPARE(host.fDialogUpdatedCalls, updates);
}

void TestListPages::deleteRemovesTheEntryShown() {
    TListTestHost &host = makeHost();
    for (int hour : {7, 8, 9})
        addStored<TTaskListTraits>(host.fDay, hour * kHour, (hour + 1) * kHour, QString::number(hour));
    host.ShowDay();
    TTaskListPage &page = *host.fTasks;
    host.ShowPage(page);
    clickRow(page.ListView(), 2);
    QCOMPARE(page.Current()->fTask, QStringLiteral("9"));
    page.TitleEdit()->setText(QStringLiteral("9 edited"));

    // The keyboard moves to the middle row and shows it; Delete removes that
    // one and makes the first listed entry current.
    page.ListView()->setFocus();
    QTest::keyClick(page.ListView(), Qt::Key_Up);
    QCOMPARE(page.TitleEdit()->text(), QStringLiteral("8"));
    QTest::mouseClick(page.DeleteButton(), Qt::LeftButton);
    QCOMPARE(column(page.ListView(), 2), (QStringList{"7", "9 edited"}));
    QCOMPARE(page.Current(), host.fDay.fTasks.front().get());
    QCOMPARE(page.TitleEdit()->text(), QStringLiteral("7"));
    QCOMPARE(selectedRow(page.ListView()), 0);
    QVERIFY(host.fDialogUpdated);

    // A selection cleared comes back to the entry shown, which Delete removes.
    page.ListView()->clearSelection();
    QCOMPARE(selectedRow(page.ListView()), 0);
    host.fDialogUpdated = false;
    QTest::mouseClick(page.DeleteButton(), Qt::LeftButton);
    QCOMPARE(column(page.ListView(), 2), QStringList{"9 edited"});
    QVERIFY(host.fDialogUpdated);
    QCOMPARE(host.fDay.fLastTaskID, 3);
}

void TestListPages::amountsAndTotal_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QChar>("foreignSeparator");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "12.5" << QChar(',');
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << "12,5" << QChar('.');
}

void TestListPages::amountsAndTotal() {
    QFETCH(QLocale, locale);
    QFETCH(QString, total);
    QFETCH(QChar, foreignSeparator);
    QLocale::setDefault(locale);
    TListTestHost &host = makeHost();
    host.ShowDay();
    TShoppingListPage &page = *host.fShoppings;
    host.ShowPage(page);
    TDialogAnswerer answerer;

    const QString separator = locale.decimalPoint();
    for (const QString &typed :
         {QStringLiteral("10") + separator + QStringLiteral("5"), QStringLiteral("2")}) {
        QTest::mouseClick(page.AddButton(), Qt::LeftButton);
        page.AmountEdit()->setFocus();
        page.AmountEdit()->selectAll();
        QTest::keyClicks(page.AmountEdit(), typed);
    }
    QCOMPARE(host.fDay.fShoppings.size(), 2u);
    QCOMPARE(host.fDay.fShoppings[0]->fTotalPurchaseAmount + host.fDay.fShoppings[1]->fTotalPurchaseAmount,
             12.5);
    QCOMPARE(page.TotalLabel()->text(), total);
    QCOMPARE(column(page.ListView(), 3), (QStringList{"2", QStringLiteral("10") + separator + "5"}));
    QCOMPARE(column(page.ListView(), 0).front(), locale.toString(QTime(0, 0), LongTimeFormat()));

    // The key filter lets only the locale's separator through.
    answerer.PushMessageBox(QMessageBox::Ok);
    QTest::keyClick(page.AmountEdit(), foreignSeparator.toLatin1());
    QTRY_VERIFY(answerer.Idle());
    QCOMPARE(answerer.Texts(), QStringList{"Only floating point numbers are allowed!"});
    QCOMPARE(page.AmountEdit()->text(), QStringLiteral("2"));
    QVERIFY(answerer.Unexpected().isEmpty());
}

void TestListPages::badAmountKeepsThePreviousAmount_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("dayDiffers");
    // Either the change check meets the amount first and nothing is taken, or
    // the day differs elsewhere and the entry's other fields are taken before
    // the amount fails.
    for (bool dayDiffers : {false, true}) {
        const char *path = dayDiffers ? "taken in set data" : "met by the change check";
        QTest::addRow("point, %s", path) << QLocale(QLocale::English, QLocale::UnitedStates) << dayDiffers;
        QTest::addRow("comma, %s", path) << QLocale(QLocale::German, QLocale::Germany) << dayDiffers;
    }
}

void TestListPages::badAmountKeepsThePreviousAmount() {
    QFETCH(QLocale, locale);
    QFETCH(bool, dayDiffers);
    QLocale::setDefault(locale);
    TListTestHost &host = makeHost();
    TShopping &trip = addStored<TShoppingListTraits>(host.fDay, 9 * kHour, 10 * kHour, "Market", 5);
    host.ShowDay();
    TShoppingListPage &page = *host.fShoppings;
    host.ShowPage(page);
    TDialogAnswerer answerer;
    const QString lone = locale.decimalPoint();
    const QString expected = QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(lone);

    answerer.PushMessageBox(QMessageBox::Ok);
    if (dayDiffers) {
        {
            const TBusyGuard pasted(host.fBusy);
            page.AmountEdit()->setText(lone);
        }
        host.fDayDiffers = true;
        page.TitleEdit()->setFocus();
        page.TitleEdit()->end(false);
        QTest::keyClick(page.TitleEdit(), Qt::Key_S);
    } else {
        page.AmountEdit()->setText(lone); // pasted past the key filter
    }
    QTRY_VERIFY(answerer.Idle());
    QCOMPARE(answerer.Texts(), QStringList{expected});
    QCOMPARE(answerer.Titles(), QStringList{"Maplewick"});
    QCOMPARE(answerer.Icons(), QList<QMessageBox::Icon>{QMessageBox::Critical});
    QVERIFY(!host.fBusy);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(trip.fTotalPurchaseAmount, 5.0);
    QCOMPARE(trip.fShop, QString::fromLatin1(dayDiffers ? "Markets" : "Market"));
    QCOMPARE(column(page.ListView(), 2), QStringList{"Market"}); // not refilled
    QCOMPARE(page.TotalLabel()->text(), QStringLiteral("5"));

    // The next valid text is taken normally.
    page.AmountEdit()->setText(QStringLiteral("7") + lone + QStringLiteral("25"));
    QCOMPARE(trip.fTotalPurchaseAmount, 7.25);
    QCOMPARE(page.TotalLabel()->text(), QStringLiteral("7") + lone + QStringLiteral("25"));
    QCOMPARE(selectedRow(page.ListView()), 0);
    QVERIFY(answerer.Unexpected().isEmpty());
}

void TestListPages::hostBindings() {
    TListTestHost &host = makeHost();
    addStored<TShoppingListTraits>(host.fDay, 9 * kHour, 10 * kHour, "Market", 5);
    host.ShowDay();
    TShoppingListPage &page = *host.fShoppings;
    host.ShowPage(page);
    TDialogAnswerer answerer;

    QTest::keyClick(page.TextEdit(), Qt::Key_A);
    QCOMPARE(host.fKeyUpSenders, QObjectList{page.TextEdit()});

    // A refused key's message box does not count as leaving the amount edit.
    page.AmountEdit()->setFocus();
    answerer.PushMessageBox(QMessageBox::Ok);
    QTest::keyClick(page.AmountEdit(), Qt::Key_X);
    QTRY_VERIFY(answerer.Idle());
    QVERIFY(host.fExitSenders.isEmpty());
    host.activateWindow(); // the offscreen platform does not return activation by itself
    QVERIFY(QTest::qWaitForWindowActive(&host));

    // Emptying the amount stores 0; leaving the edit runs the host's commit.
    page.AmountEdit()->setFocus();
    page.AmountEdit()->selectAll();
    QTest::keyClick(page.AmountEdit(), Qt::Key_Backspace);
    QCOMPARE(host.fDay.fShoppings.front()->fTotalPurchaseAmount, 0.0);
    page.TitleEdit()->setFocus(Qt::TabFocusReason);
    QCOMPARE(host.fExitSenders, QObjectList{page.AmountEdit()});
    QCOMPARE(page.AmountEdit()->text(), QStringLiteral("0"));
    QCOMPARE(host.fDay.fShoppings.front()->fShoppingList, QStringLiteral("a"));

    // A commit that fails on leaving the edit ends in the error box.
    {
        const TBusyGuard pasted(host.fBusy);
        page.AmountEdit()->setText(QStringLiteral("."));
    }
    page.AmountEdit()->setFocus();
    answerer.PushMessageBox(QMessageBox::Ok);
    page.TitleEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(answerer.Idle());
    QCOMPARE(answerer.Texts().last(), QStringLiteral("'.' ist kein gültiger Gleitkommawert."));
    QCOMPARE(host.fExitSenders.size(), 2);
    QVERIFY(!host.fBusy);
    QVERIFY(answerer.Unexpected().isEmpty());
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    // Closing the window with the focus in the amount edit calls nothing of
    // the host any more.
    page.AmountEdit()->setFocus();
    QVERIFY(page.AmountEdit()->hasFocus());
    fHost.reset();
}

QTEST_MAIN(TestListPages)
#include "tst_list_pages.moc"
