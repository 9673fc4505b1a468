// Shows the three list pages with a few entries, for looking at them by eye:
// maplewick_lists_demo [tab index] [locale name]

#include "tests/app/lists/ListTestHost.h"

#include <QApplication>
#include <QTabWidget>

using namespace maplewick;

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc > 2)
        QLocale::setDefault(QLocale(QString::fromLocal8Bit(argv[2])));
    test::TListTestHost host;
    const double hour = 1.0 / 24.0;
    auto addTask = [&](double aFrom, double aTo, const char *aTitle, const char *aNotes) {
        TTask &task = AddTask(host.fDay);
        task.fFromTime = aFrom;
        task.fToTime = aTo;
        task.fTask = QString::fromUtf8(aTitle);
        task.fNotes = QString::fromUtf8(aNotes);
    };
    addTask(9 * hour, 10.5 * hour, "Write the report", "First draft, then the figures.");
    addTask(7.25 * hour, 8 * hour, "Walk", "");
    addTask(14 * hour, 14.75 * hour, "Call the garage", "Tyres.");
    TConversation &talk = AddConversation(host.fDay);
    talk.fFromTime = 12 * hour;
    talk.fToTime = 12.5 * hour;
    talk.fTitle = QStringLiteral("Lunch with Ana");
    for (double amount : {23.4, 7.0}) {
        TShopping &trip = AddShopping(host.fDay);
        trip.fFromTime = (amount > 10 ? 17 : 11) * hour;
        trip.fToTime = trip.fFromTime + hour / 2;
        trip.fShop = amount > 10 ? QStringLiteral("Market") : QStringLiteral("Bakery");
        trip.fShoppingList = QStringLiteral("Bread\nApples");
        trip.fTotalPurchaseAmount = amount;
    }
    host.ShowDay();
    if (argc > 1)
        host.findChild<QTabWidget *>()->setCurrentIndex(QString::fromLocal8Bit(argv[1]).toInt());
    host.show();
    return app.exec();
}
