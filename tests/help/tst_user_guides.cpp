// The bundled user guides: each page loads, its links lead somewhere in the
// page, and its table of shortcuts lists the key of every menu item of its
// program, so that the guide cannot fall behind the menus.

#include "app/main/UnitMainForm.h"
#include "classic/UnitMainForm.h"
#include "help/UserGuide.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

using namespace maplewick;

namespace {

using TWindowFactory = std::function<std::unique_ptr<QWidget>()>;

// The guide window of aWindow after the F1 item was triggered.
QTextBrowser *openGuide(QWidget &aWindow) {
    auto *item = aWindow.findChild<QAction *>(QStringLiteral("MenuItemUserGuide"));
    if (!item)
        return nullptr;
    item->trigger();
    auto *guide = aWindow.findChild<QDialog *>(QStringLiteral("FormUserGuide"));
    return guide ? guide->findChild<QTextBrowser *>() : nullptr;
}

// The keys listed in the first column of the guide's tables ("Alt+Left,
// Alt+Right" lists two).
QSet<QString> listedKeys(const QString &aHtml) {
    QSet<QString> keys;
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>([^<]*)</td>"));
    for (const QRegularExpressionMatch &row : firstCell.globalMatch(aHtml))
        for (const QString &key : row.captured(1).split(QStringLiteral(", ")))
            keys.insert(key.trimmed());
    return keys;
}

// The items of the window's menus, submenus included.
QList<QAction *> menuItems(QMainWindow &aWindow) {
    QList<QAction *> items;
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &aActions) {
        for (QAction *action : aActions) {
            items << action;
            if (action->menu())
                collect(action->menu()->actions());
        }
    };
    collect(aWindow.menuBar()->actions());
    return items;
}

} // namespace

Q_DECLARE_METATYPE(TWindowFactory)

class TestUserGuides : public QObject {
    Q_OBJECT

private slots:
    void guideOfEachProgram_data();
    void guideOfEachProgram();
};

void TestUserGuides::guideOfEachProgram_data() {
    QTest::addColumn<TWindowFactory>("window");
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("Maplewick") << TWindowFactory([] { return std::make_unique<TmainForm>(); })
                               << MaplewickGuide() << "Maplewick User Guide";
    QTest::newRow("Maplewick Classic")
        << TWindowFactory([] { return std::make_unique<classic::TmainForm>(); }) << ClassicGuide()
        << "Maplewick Classic User Guide";
}

void TestUserGuides::guideOfEachProgram() {
    QFETCH(TWindowFactory, window);
    QFETCH(QUrl, page);
    QFETCH(QString, title);
    const std::unique_ptr<QWidget> mainWindow = window();
    QTextBrowser *browser = openGuide(*mainWindow);
    QVERIFY(browser);
    QCOMPARE(browser->source(), page);
    QCOMPARE(browser->documentTitle(), title);
    QCOMPARE(browser->window()->windowTitle(), title);
    QVERIFY(!browser->window()->testAttribute(Qt::WA_QuitOnClose));

    QFile file(QStringLiteral(":") + page.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const char *topic : {"The day", "The pages", "Keyboard shortcuts"})
        QVERIFY2(browser->toPlainText().contains(QString::fromLatin1(topic)), topic);

    // Every link inside the page has its target.
    static const QRegularExpression anchor(QStringLiteral("href=\"#([^\"]+)\""));
    int links = 0;
    for (const QRegularExpressionMatch &link : anchor.globalMatch(html)) {
        ++links;
        QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(link.captured(1))),
                 qPrintable(link.captured(1)));
    }
    QVERIFY(links > 0);

    // The key each menu shows is in the guide's table.
    const QSet<QString> keys = listedKeys(html);
    int shortcuts = 0;
    for (const QAction *item : menuItems(*static_cast<QMainWindow *>(mainWindow.get()))) {
        if (item->shortcut().isEmpty())
            continue;
        ++shortcuts;
        const QString key = item->shortcut().toString(QKeySequence::NativeText);
        QVERIFY2(keys.contains(key), qPrintable(item->objectName() + QStringLiteral(": ") + key));
    }
    QVERIFY(shortcuts >= 9);
}

QTEST_MAIN(TestUserGuides)
#include "tst_user_guides.moc"
