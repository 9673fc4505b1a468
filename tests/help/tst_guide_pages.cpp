// The user guides below their window: every page of each book in both
// languages, its links, the search over the pages, where the words found
// stand on a page, the language a locale gets, and where the guide window
// goes beside the main window.

#include "help/GuideBook.h"
#include "help/GuidePlacement.h"
#include "help/GuideSearch.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace maplewick;

Q_DECLARE_METATYPE(TGuideBook)
Q_DECLARE_METATYPE(TGuideLanguage)

namespace {

const char *codeOf(TGuideLanguage aLanguage) {
    return aLanguage == TGuideLanguage::German ? "de" : "en";
}

void addBookRows() {
    QTest::addColumn<TGuideBook>("book");
    QTest::addColumn<TGuideLanguage>("language");
    for (const auto &[name, book] :
         {std::pair("Maplewick", TGuideBook::Maplewick), std::pair("Classic", TGuideBook::Classic)})
        for (const TGuideLanguage language : {TGuideLanguage::English, TGuideLanguage::German})
            QTest::addRow("%s %s", name, codeOf(language)) << book << language;
}

QStringList namesOf(const std::vector<TGuidePage> &aPages) {
    QStringList names;
    for (const TGuidePage &page : aPages)
        names << page.name;
    return names;
}

} // namespace

class TestGuidePages : public QObject {
    Q_OBJECT

private slots:
    void everyPageInBothLanguages_data();
    void everyPageInBothLanguages();
    void linksLeadToAPageAndPlaceOfTheBook_data();
    void linksLeadToAPageAndPlaceOfTheBook();
    void searchFindsTheWordsOnTheirPage_data();
    void searchFindsTheWordsOnTheirPage();
    void matchesCoverWhatWasFolded_data();
    void matchesCoverWhatWasFolded();
    void languageOfTheLocale_data();
    void languageOfTheLocale();
    void frameBesideTheMainWindow_data();
    void frameBesideTheMainWindow();
};

void TestGuidePages::everyPageInBothLanguages_data() {
    addBookRows();
}

void TestGuidePages::everyPageInBothLanguages() {
    QFETCH(TGuideBook, book);
    QFETCH(TGuideLanguage, language);
    const std::vector<TGuidePage> &pages = GuideContents(book, language);
    const QStringList expected = book == TGuideBook::Maplewick
                                     ? QStringList{"start",   "day",  "lists",  "charts", "find", "backups",
                                                   "exports", "tool", "safety", "sync",   "keys"}
                                     : QStringList{"start", "day", "exports", "safety", "keys"};
    QCOMPARE(namesOf(pages), expected);
    const QString lang = QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(codeOf(language)));
    for (const TGuidePage &page : pages) {
        QVERIFY2(!page.html.isEmpty(), qPrintable(page.url.toString()));
        QVERIFY2(page.html.contains(lang), qPrintable(page.name));
        QVERIFY2(!page.title.isEmpty(), qPrintable(page.name));
        // The heading repeats the title, so a page found is recognised.
        QVERIFY2(
            page.html.contains(QStringLiteral("<h1>") + page.title.toHtmlEscaped() + QStringLiteral("</h1>")),
            qPrintable(page.name));
        QVERIFY2(!page.text.contains(u'<') && !page.text.contains(QLatin1String("&gt;")),
                 qPrintable(page.name + QStringLiteral(": tags or references left in the text")));
        QCOMPARE(FindGuidePage(book, language, page.name), &page);
        QCOMPARE(GuidePageAt(book, language, page.url.resolved(QUrl(QStringLiteral("#x")))), &page);
    }
    QVERIFY(!FindGuidePage(book, language, u"nowhere"));
    QVERIFY(GuideTitle(book, language).startsWith(QLatin1String("Maplewick")));
}

void TestGuidePages::linksLeadToAPageAndPlaceOfTheBook_data() {
    addBookRows();
}

void TestGuidePages::linksLeadToAPageAndPlaceOfTheBook() {
    QFETCH(TGuideBook, book);
    QFETCH(TGuideLanguage, language);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const TGuidePage &page : GuideContents(book, language)) {
        for (const QRegularExpressionMatch &link : href.globalMatch(page.html)) {
            ++links;
            const QUrl target = page.url.resolved(QUrl(link.captured(1)));
            const QString where = page.name + QStringLiteral(": ") + link.captured(1);
            const TGuidePage *linked = GuidePageAt(book, language, target);
            QVERIFY2(linked, qPrintable(where));
            if (target.hasFragment())
                QVERIFY2(linked->html.contains(QStringLiteral("id=\"%1\"").arg(target.fragment())),
                         qPrintable(where));
        }
    }
    QVERIFY(links >= int(GuideContents(book, language).size()));
}

void TestGuidePages::searchFindsTheWordsOnTheirPage_data() {
    QTest::addColumn<TGuideBook>("book");
    QTest::addColumn<TGuideLanguage>("language");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("first");  // the page that holds them most often
    QTest::addColumn<QString>("absent"); // a page that does not hold them
    const auto M = TGuideBook::Maplewick;
    const auto C = TGuideBook::Classic;
    const auto en = TGuideLanguage::English;
    const auto de = TGuideLanguage::German;
    QTest::newRow("en word") << M << en << "base64"
                             << "tool"
                             << "find";
    QTest::newRow("en two words on one page") << M << en << "recovery damaged"
                                              << "safety"
                                              << "backups";
    QTest::newRow("en accents do not count") << M << en << "MULLER"
                                             << "find"
                                             << "start";
    QTest::newRow("en phrase") << M << en << "\"Total amount of purchases\""
                               << "lists"
                               << "exports";
    QTest::newRow("de word") << M << de << "Sicherungskopie"
                             << "backups"
                             << "charts";
    QTest::newRow("de umlaut typed plain") << M << de << "gefullten"
                                           << "day"
                                           << "find";
    QTest::newRow("de word of its own") << M << de << "Wiederherstellungsdatei"
                                        << "safety"
                                        << "backups";
    // "block of lines" on the exports page holds both words, not the phrase.
    QTest::newRow("Classic en phrase") << C << en << "\"lock file\""
                                       << "safety"
                                       << "exports";
    QTest::newRow("Classic de") << C << de << "Sperrdatei"
                                << "safety"
                                << "day";
}

void TestGuidePages::searchFindsTheWordsOnTheirPage() {
    QFETCH(TGuideBook, book);
    QFETCH(TGuideLanguage, language);
    QFETCH(QString, words);
    QFETCH(QString, first);
    QFETCH(QString, absent);
    const std::vector<TGuideHit> hits = SearchGuide(book, language, words);
    QVERIFY(!hits.empty());
    QCOMPARE(hits.front().page->name, first);
    QVERIFY(hits.front().matches >= 1);
    for (size_t k = 0; k < hits.size(); ++k) {
        QVERIFY2(hits[k].page->name != absent, qPrintable(absent));
        QVERIFY2(!GuideMatches(hits[k].page->text, words).empty(), qPrintable(hits[k].page->name));
        if (k > 0)
            QVERIFY(hits[k - 1].matches >= hits[k].matches);
    }
    // The other language's words are not this language's pages' words.
    QVERIFY(SearchGuide(book, language, words + QStringLiteral(" zzqxj")).empty());
    QVERIFY(SearchGuide(book, language, u"   ").empty());
}

void TestGuidePages::matchesCoverWhatWasFolded_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("covered");
    QTest::newRow("accent") << "Café au lait"
                            << "cafe" << QStringList{"Café"};
    QTest::newRow("case, every place") << "Müller and MULLER"
                                       << "muller" << QStringList{"Müller", "MULLER"};
    QTest::newRow("one letter of two folded from one") << "Straße"
                                                       << "strasse" << QStringList{"Straße"};
    QTest::newRow("half of a folded letter") << "Maß"
                                             << "mas" << QStringList{"Maß"};
    QTest::newRow("phrase across a line break") << "rent or\nbuy a house"
                                                << "\"rent or buy\"" << QStringList{"rent or\nbuy"};
    QTest::newRow("touching words joined") << "a rainbow"
                                           << "rain bow" << QStringList{"rainbow"};
    QTest::newRow("every word must stand") << "rain and wind"
                                           << "rain snow" << QStringList{};
    QTest::newRow("a letter beyond the first plane")
        << QString::fromUtf8("\xf0\x9f\x8d\x81 maple") << "maple" << QStringList{"maple"};
}

void TestGuidePages::matchesCoverWhatWasFolded() {
    QFETCH(QString, text);
    QFETCH(QString, words);
    QFETCH(QStringList, covered);
    QStringList found;
    for (const TTextRange &range : GuideMatches(text, words))
        found << text.mid(range.start, range.length);
    QCOMPARE(found, covered);
}

void TestGuidePages::languageOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<TGuideLanguage>("language");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << TGuideLanguage::German;
    QTest::newRow("de_AT") << QLocale(QLocale::German, QLocale::Austria) << TGuideLanguage::German;
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << TGuideLanguage::German;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << TGuideLanguage::English;
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << TGuideLanguage::English;
    QTest::newRow("C") << QLocale::c() << TGuideLanguage::English;
}

void TestGuidePages::languageOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(TGuideLanguage, language);
    QCOMPARE(GuideLanguageOf(locale), language);
}

void TestGuidePages::frameBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("guide");
    const QRect screen(0, 0, 1920, 1080);
    // Asked for: 700 x 600, at least 400 x 300.
    QTest::newRow("room on the right") << QRect(100, 100, 800, 600) << screen << QRect(900, 100, 700, 600);
    QTest::newRow("room on the left only")
        << QRect(1100, 100, 800, 600) << screen << QRect(400, 100, 700, 600);
    QTest::newRow("level with the main window, inside the area")
        << QRect(100, 700, 800, 300) << screen << QRect(900, 480, 700, 600);
    QTest::newRow("narrower beside a centred window")
        << QRect(560, 100, 800, 600) << screen << QRect(1360, 100, 560, 600);
    QTest::newRow("the wider side") << QRect(600, 100, 800, 600) << screen << QRect(0, 100, 600, 600);
    QTest::newRow("below a wide window") << QRect(0, 0, 1920, 400) << screen << QRect(0, 400, 700, 600);
    QTest::newRow("above a wide window at the foot")
        << QRect(300, 700, 1620, 380) << screen << QRect(300, 100, 700, 600);
    QTest::newRow("no room: at the edge with the most")
        << QRect(0, 0, 1700, 1080) << screen << QRect(1220, 0, 700, 600);
    QTest::newRow("a screen left of the primary one")
        << QRect(-1800, 50, 800, 600) << QRect(-1920, 0, 1920, 1080) << QRect(-1000, 50, 700, 600);
    QTest::newRow("a small screen") << QRect(0, 0, 600, 500) << QRect(0, 0, 1024, 500)
                                    << QRect(600, 0, 424, 500);
}

void TestGuidePages::frameBesideTheMainWindow() {
    QFETCH(QRect, main);
    QFETCH(QRect, area);
    QFETCH(QRect, guide);
    const QRect placed = GuideFrameBeside(main, area, QSize(700, 600), QSize(400, 300));
    QCOMPARE(placed, guide);
    QVERIFY(area.contains(placed));
}

QTEST_GUILESS_MAIN(TestGuidePages)
#include "tst_guide_pages.moc"
