// The user guide windows of both programs: F1 opens the guide at the page of
// the part of the window the focus is in, beside the main window and not
// over it, in the locale's language; its search lists the pages that hold
// the words and highlights them on the page shown; its keys page lists the
// key of every menu item, so that the guide cannot fall behind the menus.

#include "app/main/UnitMainForm.h"
#include "classic/UnitMainForm.h"
#include "help/GuideBook.h"
#include "help/GuideSearch.h"
#include "tests/app/main/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

using TWindowFactory = std::function<std::unique_ptr<QMainWindow>()>;

TWindowFactory maplewickWindow() {
    return [] { return std::make_unique<TmainForm>(FixedClock()); };
}

TWindowFactory classicWindow() {
    return [] { return std::make_unique<classic::TmainForm>(); };
}

void showAndActivate(QWidget &aWindow) {
    aWindow.show();
    QApplication::setActiveWindow(&aWindow);
    QVERIFY(QTest::qWaitForWindowActive(&aWindow));
}

QDialog *guideOf(QWidget &aWindow) {
    return aWindow.findChild<QDialog *>(QStringLiteral("FormUserGuide"));
}

// Presses F1 in the focused control of aWindow; the guide window it opened.
QDialog *pressF1(QWidget &aWindow) {
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && aWindow.isAncestorOf(focus) ? focus : &aWindow, Qt::Key_F1);
    return guideOf(aWindow);
}

QString shownPage(const QDialog &aGuide) {
    return aGuide.findChild<QTextBrowser *>()->source().toString();
}

QString pageUrl(TGuideBook aBook, TGuideLanguage aLanguage, const char *aName) {
    const TGuidePage *page = FindGuidePage(aBook, aLanguage, QString::fromLatin1(aName));
    return page ? page->url.toString() : QString();
}

// The keys listed in the first column of a page's tables ("Alt+Left,
// Alt+Right" lists two).
QSet<QString> listedKeys(const QString &aHtml) {
    QSet<QString> keys;
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>([^<]*)</td>"));
    for (const QRegularExpressionMatch &row : firstCell.globalMatch(aHtml))
        for (const QString &key : row.captured(1).split(QStringLiteral(", ")))
            keys.insert(key.trimmed());
    return keys;
}

// A key as German keyboards label it.
QString germanKey(const QKeySequence &aKey) {
    static const std::pair<const char *, const char *> kNames[] = {
        {"Ctrl", "Strg"}, {"Shift", "Umschalt"}, {"PgUp", "Bild↑"}, {"PgDown", "Bild↓"},
        {"Home", "Pos1"}, {"End", "Ende"},       {"Left", "←"},     {"Right", "→"}};
    QStringList parts = aKey.toString(QKeySequence::PortableText).split(u'+');
    for (QString &part : parts)
        for (const auto &[english, german] : kNames)
            if (part == QLatin1String(english))
                part = QString::fromUtf8(german);
    return parts.join(u'+');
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
Q_DECLARE_METATYPE(TGuideBook)
Q_DECLARE_METATYPE(TGuideLanguage)

class TestUserGuides : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysPageListsEveryMenuKey_data();
    void keysPageListsEveryMenuKey();
    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
    void f1OpensThePageOfTheFocus_data();
    void f1OpensThePageOfTheFocus();
    void guideFollowsTheLocale_data();
    void guideFollowsTheLocale();
    void searchListsPagesAndHighlightsTheWords_data();
    void searchListsPagesAndHighlightsTheWords();
};

void TestUserGuides::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestUserGuides::cleanup() {
    QLocale::setDefault(QLocale::c());
}

void TestUserGuides::keysPageListsEveryMenuKey_data() {
    QTest::addColumn<TWindowFactory>("window");
    QTest::addColumn<TGuideBook>("book");
    QTest::addColumn<TGuideLanguage>("language");
    QTest::newRow("Maplewick en") << maplewickWindow() << TGuideBook::Maplewick << TGuideLanguage::English;
    QTest::newRow("Maplewick de") << maplewickWindow() << TGuideBook::Maplewick << TGuideLanguage::German;
    QTest::newRow("Classic en") << classicWindow() << TGuideBook::Classic << TGuideLanguage::English;
    QTest::newRow("Classic de") << classicWindow() << TGuideBook::Classic << TGuideLanguage::German;
}

void TestUserGuides::keysPageListsEveryMenuKey() {
    QFETCH(TWindowFactory, window);
    QFETCH(TGuideBook, book);
    QFETCH(TGuideLanguage, language);
    const std::unique_ptr<QMainWindow> mainWindow = window();
    const TGuidePage *keysPage = FindGuidePage(book, language, u"keys");
    QVERIFY(keysPage);
    const QSet<QString> keys = listedKeys(keysPage->html);
    int shortcuts = 0;
    for (const QAction *item : menuItems(*mainWindow)) {
        for (const QKeySequence &shortcut : item->shortcuts()) {
            ++shortcuts;
            const QString key = language == TGuideLanguage::German
                                    ? germanKey(shortcut)
                                    : shortcut.toString(QKeySequence::NativeText);
            QVERIFY2(keys.contains(key), qPrintable(item->objectName() + QStringLiteral(": ") + key));
        }
    }
    QVERIFY(shortcuts >= 9);
}

void TestUserGuides::opensBesideTheMainWindow_data() {
    QTest::addColumn<TWindowFactory>("window");
    QTest::addColumn<QString>("where"); // where the main window stands
    QTest::newRow("Maplewick where it opens") << maplewickWindow() << "";
    QTest::newRow("Maplewick at the right edge") << maplewickWindow() << "right";
    QTest::newRow("Maplewick at the left edge") << maplewickWindow() << "left";
    QTest::newRow("Classic where it opens") << classicWindow() << "";
    QTest::newRow("Classic at the right edge") << classicWindow() << "right";
}

void TestUserGuides::opensBesideTheMainWindow() {
    QFETCH(TWindowFactory, window);
    QFETCH(QString, where);
    const std::unique_ptr<QMainWindow> mainWindow = window();
    showAndActivate(*mainWindow);
    const QRect area = mainWindow->screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1920, 1080));
    if (where == QLatin1String("right"))
        mainWindow->move(area.right() + 1 - mainWindow->frameGeometry().width(), area.top() + 40);
    else if (where == QLatin1String("left"))
        mainWindow->move(area.left(), area.top() + 40);
    QTRY_VERIFY(!mainWindow->frameGeometry().isEmpty());

    QDialog *guide = pressF1(*mainWindow);
    QVERIFY(guide);
    QVERIFY(QTest::qWaitForWindowExposed(guide));
    QVERIFY(!guide->isModal());
    QVERIFY(!guide->testAttribute(Qt::WA_QuitOnClose));
    const QRect main = mainWindow->frameGeometry();
    const QRect beside = guide->frameGeometry();
    QVERIFY2(!beside.intersects(main), qPrintable(QStringLiteral("main %1,%2 %3x%4, guide %5,%6 %7x%8")
                                                      .arg(main.x())
                                                      .arg(main.y())
                                                      .arg(main.width())
                                                      .arg(main.height())
                                                      .arg(beside.x())
                                                      .arg(beside.y())
                                                      .arg(beside.width())
                                                      .arg(beside.height())));
    QVERIFY(area.contains(beside));
    if (where == QLatin1String("right"))
        QVERIFY2(beside.right() < main.left(), "left of a window at the right edge");
    if (where == QLatin1String("left"))
        QVERIFY2(beside.left() > main.right(), "right of a window at the left edge");
    QVERIFY(beside.width() >= 460 && beside.height() >= 360);

    // F1 again raises the same window where the user put it.
    const QPoint moved = beside.topLeft() + QPoint(0, 20);
    guide->move(moved);
    showAndActivate(*mainWindow);
    QCOMPARE(pressF1(*mainWindow), guide);
    QCOMPARE(mainWindow->findChildren<QDialog *>(QStringLiteral("FormUserGuide")).size(), 1);
    QCOMPARE(guide->pos(), moved);
    guide->close();
}

void TestUserGuides::f1OpensThePageOfTheFocus_data() {
    QTest::addColumn<TWindowFactory>("window");
    QTest::addColumn<TGuideBook>("book");
    QTest::addColumn<QString>("tab");   // the page shown, by its sheet's name
    QTest::addColumn<QString>("inner"); // an inner page control whose second page is shown
    QTest::addColumn<QString>("focus"); // the control with the focus; "search" opens the search bar
    QTest::addColumn<QString>("page");
    const auto M = TGuideBook::Maplewick;
    QTest::newRow("date") << maplewickWindow() << M << ""
                          << ""
                          << "DateTimePicker1"
                          << "day";
    QTest::newRow("tasks") << maplewickWindow() << M << "TabSheetTasks"
                           << ""
                           << "ListViewTasks"
                           << "lists";
    QTest::newRow("shopping") << maplewickWindow() << M << "TabSheetShopping"
                              << ""
                              << "EditShop"
                              << "lists";
    QTest::newRow("meals") << maplewickWindow() << M << "TabSheetMeals"
                           << ""
                           << "RichEditLunch"
                           << "day";
    QTest::newRow("health readings") << maplewickWindow() << M << "TabSheetHealth"
                                     << ""
                                     << "EditPuls1"
                                     << "day";
    QTest::newRow("health chart") << maplewickWindow() << M << "TabSheetHealth"
                                  << "PageControlHealth"
                                  << "ComboBoxHealthValue"
                                  << "charts";
    QTest::newRow("weather chart") << maplewickWindow() << M << "TabSheetWeather"
                                   << "PageControlWeather"
                                   << "ComboBoxWeatherValue"
                                   << "charts";
    QTest::newRow("find") << maplewickWindow() << M << ""
                          << ""
                          << "search"
                          << "find";
    QTest::newRow("Classic") << classicWindow() << TGuideBook::Classic << "TabSheetHealth"
                             << ""
                             << "EditPuls1"
                             << "day";
}

void TestUserGuides::f1OpensThePageOfTheFocus() {
    QFETCH(TWindowFactory, window);
    QFETCH(TGuideBook, book);
    QFETCH(QString, tab);
    QFETCH(QString, inner);
    QFETCH(QString, focus);
    QFETCH(QString, page);
    const std::unique_ptr<QMainWindow> mainWindow = window();
    showAndActivate(*mainWindow);
    if (!tab.isEmpty()) {
        auto *pages = mainWindow->findChild<QWidget *>(tab)->parentWidget()->parentWidget();
        auto *tabs = qobject_cast<QTabWidget *>(pages);
        QVERIFY(tabs);
        tabs->setCurrentWidget(mainWindow->findChild<QWidget *>(tab));
    }
    if (!inner.isEmpty())
        mainWindow->findChild<QTabWidget *>(inner)->setCurrentIndex(1);
    if (focus == QLatin1String("search")) {
        mainWindow->findChild<QAction *>(QStringLiteral("MenuItemFind"))->trigger();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditSearch"));
    } else {
        auto *control = mainWindow->findChild<QWidget *>(focus);
        QVERIFY(control);
        control->setEnabled(true);
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

    QDialog *guide = pressF1(*mainWindow);
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QCOMPARE(shownPage(*guide), pageUrl(book, TGuideLanguage::English, qPrintable(page)));
    QCOMPARE(guide->windowTitle(), GuideTitle(book, TGuideLanguage::English));
    QVERIFY(!guide->findChild<QTextBrowser *>()->toPlainText().isEmpty());
    // The contents list the page shown.
    auto *list = guide->findChild<QListWidget *>(QStringLiteral("ListGuidePages"));
    QCOMPARE(list->count(), int(GuideContents(book, TGuideLanguage::English).size()));
    QCOMPARE(list->currentItem()->text(), FindGuidePage(book, TGuideLanguage::English, page)->title);
    guide->close();
}

void TestUserGuides::guideFollowsTheLocale_data() {
    QTest::addColumn<TWindowFactory>("window");
    QTest::addColumn<TGuideBook>("book");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<TGuideLanguage>("language");
    const auto M = TGuideBook::Maplewick;
    QTest::newRow("de_DE") << maplewickWindow() << M << QLocale(QLocale::German, QLocale::Germany)
                           << TGuideLanguage::German;
    QTest::newRow("de_CH") << maplewickWindow() << M << QLocale(QLocale::German, QLocale::Switzerland)
                           << TGuideLanguage::German;
    QTest::newRow("fr_FR") << maplewickWindow() << M << QLocale(QLocale::French, QLocale::France)
                           << TGuideLanguage::English;
    QTest::newRow("Classic de_AT") << classicWindow() << TGuideBook::Classic
                                   << QLocale(QLocale::German, QLocale::Austria) << TGuideLanguage::German;
}

void TestUserGuides::guideFollowsTheLocale() {
    QFETCH(TWindowFactory, window);
    QFETCH(TGuideBook, book);
    QFETCH(QLocale, locale);
    QFETCH(TGuideLanguage, language);
    const std::unique_ptr<QMainWindow> mainWindow = window();
    showAndActivate(*mainWindow);
    // Opened once in English, then again under the locale.
    QDialog *english = pressF1(*mainWindow);
    QVERIFY(english);
    QCOMPARE(english->windowTitle(), GuideTitle(book, TGuideLanguage::English));
    english->close();
    QLocale::setDefault(locale);
    showAndActivate(*mainWindow);
    QDialog *guide = pressF1(*mainWindow);
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QCOMPARE(guide->windowTitle(), GuideTitle(book, language));
    QCOMPARE(shownPage(*guide), pageUrl(book, language, "day"));
    QCOMPARE(guide->findChild<QListWidget *>(QStringLiteral("ListGuidePages"))->item(0)->text(),
             GuideContents(book, language).front().title);
    QCOMPARE(mainWindow->findChildren<QDialog *>(QStringLiteral("FormUserGuide")).size(), 1);
    guide->close();
}

void TestUserGuides::searchListsPagesAndHighlightsTheWords_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("page");       // the page shown for them
    QTest::addColumn<QStringList>("marked"); // what is highlighted on it, folded
    QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates) << "lock file"
                        << "safety" << QStringList{"lock", "file"};
    QTest::newRow("en accents") << QLocale(QLocale::English, QLocale::UnitedStates) << "muller"
                                << "find" << QStringList{"müller", "muller"};
    QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << "Sperrdatei"
                        << "safety" << QStringList{"sperrdatei"};
    QTest::newRow("de umlaut") << QLocale(QLocale::German, QLocale::Germany) << "gefullte"
                               << "day" << QStringList{"gefüllte"};
}

void TestUserGuides::searchListsPagesAndHighlightsTheWords() {
    QFETCH(QLocale, locale);
    QFETCH(QString, words);
    QFETCH(QString, page);
    QFETCH(QStringList, marked);
    QLocale::setDefault(locale);
    const TGuideLanguage language = GuideLanguageOf(locale);
    const std::unique_ptr<QMainWindow> mainWindow = maplewickWindow()();
    showAndActivate(*mainWindow);
    QDialog *guide = pressF1(*mainWindow);
    QVERIFY(guide);
    auto *search = guide->findChild<QLineEdit *>(QStringLiteral("EditGuideSearch"));
    auto *list = guide->findChild<QListWidget *>(QStringLiteral("ListGuidePages"));
    auto *browser = guide->findChild<QTextBrowser *>();
    QTRY_COMPARE(QApplication::focusWidget(), search);

    QTest::keyClicks(search, words);
    const std::vector<TGuideHit> hits = SearchGuide(TGuideBook::Maplewick, language, words);
    QCOMPARE(list->count(), int(hits.size()));
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->text(), hits[size_t(row)].page->title);
    QVERIFY(!guide->findChild<QLabel *>(QStringLiteral("LabelGuidePages"))->text().isEmpty());
    QCOMPARE(browser->source().toString(), pageUrl(TGuideBook::Maplewick, language, qPrintable(page)));
    QCOMPARE(list->currentItem()->text(), FindGuidePage(TGuideBook::Maplewick, language, page)->title);
    const QList<QTextEdit::ExtraSelection> selections = browser->extraSelections();
    QVERIFY(!selections.isEmpty());
    for (const QTextEdit::ExtraSelection &selection : selections)
        QVERIFY2(marked.contains(selection.cursor.selectedText().toLower()),
                 qPrintable(selection.cursor.selectedText()));
    // The first of them is brought into view.
    QCOMPARE(browser->textCursor().position(), selections.front().cursor.selectionStart());

    // Enter reads the page; Down goes into the list.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), browser);
    QVERIFY(guide->isVisible());

    // Words no page holds list nothing and mark nothing.
    search->setText(words + QStringLiteral(" zzqxj"));
    QCOMPARE(list->count(), 0);
    QVERIFY(browser->extraSelections().isEmpty());

    // An empty field brings the contents back; the page stays, unmarked.
    search->clear();
    QCOMPARE(list->count(), int(GuideContents(TGuideBook::Maplewick, language).size()));
    QCOMPARE(browser->source().toString(), pageUrl(TGuideBook::Maplewick, language, qPrintable(page)));
    QCOMPARE(list->currentItem()->text(), FindGuidePage(TGuideBook::Maplewick, language, page)->title);
    QVERIFY(browser->extraSelections().isEmpty());
    guide->close();
}

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MAPLEWICK_WIDE_SCREEN);
    QApplication application(argc, argv);
    TestUserGuides test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_user_guides.moc"
