// The entry order of the activity lists: whole seconds of the from and to
// times, then the title by UTF-16 code units, then (shopping) the amount.

#include "app/lists/EntryOrder.h"
#include "app/lists/ListTraits.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace maplewick;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

TShopping trip(double aFrom, double aTo, const QString &aShop, double aAmount) {
    TShopping entry;
    entry.fFromTime = aFrom;
    entry.fToTime = aTo;
    entry.fShop = aShop;
    entry.fTotalPurchaseAmount = aAmount;
    return entry;
}

} // namespace

Q_DECLARE_METATYPE(maplewick::TShopping)

class TestEntryOrder : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void sortsTheListInPlace();
};

void TestEntryOrder::order_data() {
    QTest::addColumn<TShopping>("first");
    QTest::addColumn<TShopping>("second");
    QTest::addColumn<bool>("equal");

    const double nine = 9.0 / 24.0;
    const double ten = 10.0 / 24.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("earlier from time")
        << trip(nine, ten, "z", 9) << trip(nine + kSecond, nine, "a", 1) << false;
    QTest::newRow("milliseconds ignored, to time decides")
        << trip(nine + 0.9 * kSecond, nine + 60 * kSecond, "z", 0) << trip(nine + 0.4 * kSecond, ten, "a", 0)
        << false;
    QTest::newRow("date part ignored") << trip(3 + nine, ten, "a", 0) << trip(1 + ten, ten, "a", 0) << false;
    QTest::newRow("upper case before lower case")
        << trip(nine, ten, "B", 0) << trip(nine, ten, "a", 0) << false;
    QTest::newRow("prefix first") << trip(nine, ten, "Shop", 0) << trip(nine, ten, "Shopping", 0) << false;
    QTest::newRow("code units, not code points") << trip(nine, ten, QString::fromUcs4(U"\U0001F600"), 0)
                                                 << trip(nine, ten, QString(QChar(0xFFFD)), 0) << false;
    QTest::newRow("amount last") << trip(nine, ten, "a", 2) << trip(nine, ten, "a", 10.5) << false;
    QTest::newRow("not a number after numbers")
        << trip(nine, ten, "a", 1e300) << trip(nine, ten, "a", nan) << false;
    QTest::newRow("all keys equal") << trip(nine + 0.2 * kSecond, ten, "a", 1)
                                    << trip(nine + 0.7 * kSecond, ten + 0.5 * kSecond, "a", 1) << true;
}

void TestEntryOrder::order() {
    QFETCH(TShopping, first);
    QFETCH(TShopping, second);
    QFETCH(bool, equal);
    QCOMPARE(EntryBefore<TShoppingListTraits>(first, second), !equal);
    QVERIFY(!EntryBefore<TShoppingListTraits>(second, first));

    // Without an amount key the task list still orders by times and title.
    TTask firstTask, secondTask;
    firstTask.fFromTime = first.fFromTime;
    firstTask.fToTime = first.fToTime;
    firstTask.fTask = first.fShop;
    secondTask.fFromTime = second.fFromTime;
    secondTask.fToTime = second.fToTime;
    secondTask.fTask = second.fShop;
    QVERIFY(!EntryBefore<TTaskListTraits>(secondTask, firstTask));
}

void TestEntryOrder::sortsTheListInPlace() {
    // Many equal keys and NaN amounts must still give a sorted list.
    TOwnedList<TShopping> list;
    for (int i = 0; i < 200; ++i) {
        auto entry = std::make_unique<TShopping>(
            trip((i * 7 % 5) / 24.0, 0.5, QString::number(i % 3), i % 4 ? i % 6 : std::nan("")));
        entry->fID = i;
        list.push_back(std::move(entry));
    }
    SortEntries<TShoppingListTraits>(list);
    QCOMPARE(list.size(), 200u);
    for (std::size_t i = 1; i < list.size(); ++i)
        QVERIFY2(!EntryBefore<TShoppingListTraits>(*list[i], *list[i - 1]), qPrintable(QString::number(i)));
}

QTEST_APPLESS_MAIN(TestEntryOrder)
#include "tst_entry_order.moc"
