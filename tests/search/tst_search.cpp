// Search over the folded diary: folding, the query, the matching rules over
// every kind of text of both programs' days, the order of the hits, the
// folded copy following changes, the narrowing while typing, and snippets.

#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "search/DayTexts.h"
#include "search/DiarySearch.h"
#include "search/FoldedDiary.h"
#include "search/SearchQuery.h"
#include "search/Snippet.h"

#include <QLocale>
#include <QTest>

#include <functional>

using namespace maplewick;

namespace {

using Fill = std::function<void(TDay &)>;

TDateTime march(int aDay, QTime aTime = QTime(9, 0)) {
    return FromQDateTime(QDateTime(QDate(2026, 3, aDay), aTime));
}

TSearchQuery query(const QString &aText) {
    TTextFolder folder;
    return ParseSearchQuery(aText, folder);
}

template <class Day> TSearchResults search(const TOwnedList<Day> &aDays, const QString &aText) {
    TFoldedDiary diary;
    return SearchDays(diary.Update(aDays), query(aText));
}

// "date | where" of every hit, in order.
QStringList hitList(const TSearchResults &aResults) {
    QStringList list;
    for (const TSearchHit &hit : aResults.hits)
        list << ToQDate(aResults.DayOf(hit).date).toString(Qt::ISODate) + " | " +
                    aResults.DayOf(hit).Where(hit.text);
    return list;
}

QString folded(const QString &aText) {
    TTextFolder folder;
    return QString::fromStdString(folder.Folded(aText));
}

// The snippet with its marks in brackets.
QString marked(const TSnippet &aSnippet) {
    QString text = aSnippet.text;
    for (auto mark = aSnippet.marks.rbegin(); mark != aSnippet.marks.rend(); ++mark)
        text.insert(mark->End(), QLatin1Char(']')).insert(mark->start, QLatin1Char('['));
    return text;
}

QString loneSurrogates() {
    QString text = QStringLiteral("x");
    text += QChar(0xD800);
    text += QStringLiteral("caf\u00E9");
    text += QChar(0xDC00);
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German)); }

    void folding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("case") << "Dentist AT Nine"
                              << "dentist at nine";
        QTest::newRow("accent") << QStringLiteral("Caf\u00E9") << "cafe";
        QTest::newRow("decomposed accent") << QStringLiteral("Cafe\u0301") << "cafe";
        QTest::newRow("umlaut") << QStringLiteral("M\u00DCLLER") << "muller";
        QTest::newRow("sharp s") << QStringLiteral("Stra\u00DFe") << "strasse";
        QTest::newRow("ligature") << QStringLiteral("\uFB01sh") << "fish";
        QTest::newRow("dotted capital I") << QStringLiteral("\u0130stanbul") << "istanbul";
        QTest::newRow("letters without decomposition")
            << QStringLiteral("\u00C6sop \u0141\u00F3d\u017A \u00D8re") << "aesop lodz ore";
        QTest::newRow("Greek") << QStringLiteral("\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3")
                               << QStringLiteral("\u03C3\u03B9\u03C3\u03C5\u03C6\u03BF\u03C3");
        QTest::newRow("white space runs") << "a \t\r\n b\u00A0\u00A0c"
                                          << "a b c";
        QTest::newRow("signs stay") << "*?(\\[x]"
                                    << "*?(\\[x]";
        QTest::newRow("pair kept") << QStringLiteral("\U0001F600 ok") << QStringLiteral("\U0001F600 ok");
        QTest::newRow("lone surrogates") << loneSurrogates() << QStringLiteral("x\uFFFDcafe\uFFFD");
    }

    void folding() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(::folded(text), folded);
    }

    void parsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("words") << "  Cafe   M\u00FCller " << QStringList{"cafe", "muller"};
        QTest::newRow("phrase") << "\"Dentist  at\nnine\" x" << QStringList{"dentist at nine", "x"};
        QTest::newRow("open quote runs to the end") << "a \"b c" << QStringList{"a", "b c"};
        QTest::newRow("quote inside a word") << "a\"b c\"d" << QStringList{"a", "b c", "d"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks and quotes only") << " \"  \" \"\"" << QStringList{};
        QTest::newRow("signs are text") << "*? ( \\" << QStringList{"*?", "(", "\\"};
        QTest::newRow("a word twice") << "tea TEA" << QStringList{"tea"};
        QTest::newRow("a lone mark") << QStringLiteral("\u0301") << QStringList{};
    }

    void parsing() {
        QFETCH(QString, text);
        QFETCH(QStringList, terms);
        QStringList parsed;
        for (const std::string &term : query(text).terms)
            parsed << QString::fromStdString(term);
        QCOMPARE(parsed, terms);
    }

    // Every kind of text of a day is searched, and the hit says where in
    // the window's words.
    void everyPlace_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QString>("where");
        const auto field = [](QString TDay::*aMember) {
            return Fill([aMember](TDay &d) { d.*aMember = QStringLiteral("a Needle here"); });
        };
        QTest::newRow("what else") << field(&TDay::fWhatHappenedAdditionalyToTheTasks)
                                   << "What else happened besides the tasks";
        QTest::newRow("breakfast") << field(&TDay::fBreakfast) << "Breakfast";
        QTest::newRow("lunch") << field(&TDay::fLunch) << "Lunch";
        QTest::newRow("brunch") << field(&TDay::fBrunch) << "Brunch";
        QTest::newRow("afternoon snack") << field(&TDay::fTeeCoffeeTime) << "Afternoon snack/Tee";
        QTest::newRow("dinner") << field(&TDay::fDinner) << "Dinner";
        QTest::newRow("health condition") << field(&TDay::fHealthCondition) << "Health condition";
        QTest::newRow("moon phase") << field(&TDay::fWeatherMoonPhase) << "Moon phase";
        QTest::newRow("wind direction") << field(&TDay::fWeatherWindDirection) << "Wind direction";
        QTest::newRow("weather") << field(&TDay::fWeather) << "Weather condition today";
        QTest::newRow("thoughts") << field(&TDay::fThoughts) << "Thoughts";
        QTest::newRow("task title") << Fill([](TDay &d) {
            TTask &task = AddTask(d);
            task.fTask = QStringLiteral("Needle\ndentist");
            task.fFromTime = 9.5 / 24;
        }) << "Task 09:30 Needle dentist";
        QTest::newRow("task notes") << Fill([](TDay &d) {
            TTask &task = AddTask(d);
            task.fTask = QStringLiteral("Dentist");
            task.fFromTime = 9.0 / 24;
            task.fNotes = QStringLiteral("needle");
        }) << "Task 09:00 Dentist: Notes";
        QTest::newRow("conversation title")
            << Fill([](TDay &d) { AddConversation(d).fTitle = QStringLiteral("needle"); })
            << "Conversation 00:00 needle";
        QTest::newRow("conversation text") << Fill([](TDay &d) {
            TConversation &talk = AddConversation(d);
            talk.fTitle = QStringLiteral("Anna");
            talk.fConversation = QStringLiteral("needle");
        }) << "Conversation 00:00 Anna: Content of the conversation";
        QTest::newRow("shop") << Fill([](TDay &d) { AddShopping(d).fShop = QStringLiteral("NEEDLE shop"); })
                              << "Shopping 00:00 NEEDLE shop";
        QTest::newRow("shopping list") << Fill([](TDay &d) {
            TShopping &trip = AddShopping(d);
            trip.fShop = QStringLiteral("Market");
            trip.fShoppingList = QStringLiteral("needles");
        }) << "Shopping 00:00 Market: Shopping list";
        QTest::newRow("an untitled task's notes") << Fill([](TDay &d) {
            TTask &task = AddTask(d);
            task.fTask.clear();
            task.fNotes = QStringLiteral("needle");
        }) << "Task 00:00: Notes";
    }

    void everyPlace() {
        QFETCH(Fill, fill);
        QFETCH(QString, where);
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(3)));
        fill(*days.back());
        days.push_back(std::make_unique<TDay>(march(4)));
        days.back()->fThoughts = QStringLiteral("nothing to find");
        QCOMPARE(hitList(search(days, "needle")), QStringList{"2026-03-03 | " + where});
    }

    // A text too long for the file is named as Find names it, never quoting
    // the long text itself.
    void longTextIsNamed_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QString>("where"); // empty: nothing too long
        static const QString tooLong(201, QLatin1Char('x'));
        static const QString title(100, QLatin1Char('t'));
        QTest::newRow("nothing too long")
            << Fill([](TDay &d) { d.fThoughts = QString(200, QLatin1Char('x')); }) << "";
        QTest::newRow("thoughts") << Fill([](TDay &d) { d.fThoughts = tooLong; }) << "Thoughts";
        QTest::newRow("breakfast, before the thoughts") << Fill([](TDay &d) {
            d.fBreakfast = tooLong;
            d.fThoughts = tooLong;
        }) << "Breakfast";
        QTest::newRow("task notes") << Fill([](TDay &d) {
            TTask &task = AddTask(d);
            task.fTask = QStringLiteral("Dentist");
            task.fFromTime = 9.0 / 24;
            task.fNotes = tooLong;
        }) << "Task 09:00 Dentist: Notes";
        QTest::newRow("task title") << Fill([](TDay &d) { AddTask(d).fTask = tooLong; })
                                    << "Task 00:00: Task";
        QTest::newRow("notes under a long title") << Fill([](TDay &d) {
            TTask &task = AddTask(d);
            task.fTask = title;
            task.fNotes = tooLong;
        }) << "Task 00:00 " + title.left(40) + ": Notes";
        QTest::newRow("second conversation") << Fill([](TDay &d) {
            AddConversation(d).fConversation = QStringLiteral("short");
            TConversation &talk = AddConversation(d);
            talk.fTitle = QStringLiteral("Anna");
            talk.fConversation = tooLong;
        }) << "Conversation 00:00 Anna: Content of the conversation";
        QTest::newRow("shopping list") << Fill([](TDay &d) {
            TShopping &trip = AddShopping(d);
            trip.fShop = QStringLiteral("Market");
            trip.fShoppingList = tooLong;
        }) << "Shopping 00:00 Market: Shopping list";
    }

    void longTextIsNamed() {
        QFETCH(Fill, fill);
        QFETCH(QString, where);
        TDay day(march(3));
        fill(day);
        const auto found = FindLongText(day, 200);
        QCOMPARE(found.has_value(), !where.isEmpty());
        if (found) {
            QCOMPARE(found->where, where);
            QCOMPARE(found->units, 201);
        }
    }

    // Numbers, flags and pictures are not text.
    void onlyTexts() {
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(3)));
        TDay &day = *days.back();
        day.fPulseAtMorning = 71;
        day.fWeatherHumidity = 71;
        day.fPicture = QByteArray("71 71 71");
        AddShopping(day).fTotalPurchaseAmount = 71;
        QVERIFY(search(days, "71").hits.empty());
    }

    void classicPlaces() {
        TOwnedList<classic::TDay> days;
        days.push_back(std::make_unique<classic::TDay>(march(3)));
        classic::TDay &day = *days.back();
        day.fTasks = QStringLiteral("Needle");
        day.fWhatHappenedAdditionalyToTheTasks = QStringLiteral("needle");
        day.fHealthCondition = QStringLiteral("needle");
        day.fWeather = QStringLiteral("needle");
        day.fThoughts = QStringLiteral("needle");
        day.fDinner = QStringLiteral("haystack");
        QCOMPARE(hitList(search(days, "NEEDLE")),
                 (QStringList{"2026-03-03 | Tasks", "2026-03-03 | What happened additionaly to the tasks",
                              "2026-03-03 | Health Condition", "2026-03-03 | Weather Today",
                              "2026-03-03 | Thoughts"}));
    }

    // The matching rules on a small diary.
    void rules_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("hits");
        const QString third = "2026-03-03 | ";
        const QString fourth = "2026-03-04 | ";
        QTest::newRow("case") << "CAF\u00C9" << QStringList{fourth + "Thoughts", third + "Breakfast"};
        QTest::newRow("accents") << "cafe" << QStringList{fourth + "Thoughts", third + "Breakfast"};
        QTest::newRow("umlaut") << "muller" << QStringList{third + "Task 10:00 Dr. M\u00FCller"};
        QTest::newRow("two words, two texts of a day")
            << "cafe dentist"
            << QStringList{third + "Breakfast", third + "Task 10:00 Dr. M\u00FCller: Notes"};
        QTest::newRow("two words on two days") << "anna dentist" << QStringList{};
        QTest::newRow("phrase over a line break")
            << "\"dentist at nine\"" << QStringList{third + "Task 10:00 Dr. M\u00FCller: Notes"};
        QTest::newRow("phrase in another order") << "\"nine at dentist\"" << QStringList{};
        QTest::newRow("words of the phrase in another order")
            << "nine dentist" << QStringList{third + "Task 10:00 Dr. M\u00FCller: Notes"};
        QTest::newRow("signs as text") << "(x*?)\\" << QStringList{fourth + "Thoughts"};
        QTest::newRow("a question mark alone") << "?" << QStringList{fourth + "Thoughts"};
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("no day holds it") << "zebra" << QStringList{};
    }

    void rules() {
        QFETCH(QString, query);
        QFETCH(QStringList, hits);
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(3)));
        days.back()->fBreakfast = QStringLiteral("Croissant at the Caf\u00E9");
        TTask &task = AddTask(*days.back());
        task.fTask = QStringLiteral("Dr. M\u00FCller");
        task.fFromTime = 10.0 / 24;
        task.fNotes = QStringLiteral("Dentist at\nnine");
        days.push_back(std::make_unique<TDay>(march(4)));
        days.back()->fThoughts = QStringLiteral("Anna at the cafe (x*?)\\");
        QCOMPARE(hitList(search(days, query)), hits);
    }

    // Newest day first, whatever the order of the list; within a day the
    // texts in their order, one hit per text however often it holds a term.
    void orderOfHits() {
        TOwnedList<TDay> days;
        for (int day : {10, 2, 31, 15}) {
            days.push_back(std::make_unique<TDay>(march(day)));
            days.back()->fThoughts = QStringLiteral("tea, tea and tea");
            days.back()->fBreakfast = QStringLiteral("tea");
        }
        QCOMPARE(hitList(search(days, "tea")),
                 (QStringList{"2026-03-31 | Breakfast", "2026-03-31 | Thoughts", "2026-03-15 | Breakfast",
                              "2026-03-15 | Thoughts", "2026-03-10 | Breakfast", "2026-03-10 | Thoughts",
                              "2026-03-02 | Breakfast", "2026-03-02 | Thoughts"}));
    }

    // The hits listed a part at a time are those of one search.
    void listedInParts() {
        TOwnedList<TDay> days;
        for (int i = 1; i <= 28; ++i) {
            days.push_back(std::make_unique<TDay>(march(i)));
            days.back()->fThoughts = QStringLiteral("tea");
            for (int t = 0; t < i % 4; ++t)
                AddTask(*days.back()).fNotes = QStringLiteral("more tea");
        }
        TFoldedDiary diary;
        const TFoldedDays &folded = diary.Update(days);
        TIncrementalSearch typing;
        TSearchResults parts = typing.Search(folded, query("tea"), 5);
        QVERIFY(parts.hits.size() >= 5);
        QVERIFY(!parts.Complete());
        QCOMPARE(parts.days.size(), size_t(28));
        while (!parts.Complete())
            ListMoreHits(parts, 7);
        QCOMPARE(hitList(parts), hitList(SearchDays(folded, query("tea"))));
    }

    // A term found 100,000 times: every hit counted, one per text.
    void manyHits() {
        TOwnedList<TDay> days;
        for (int i = 0; i < 10000; ++i) {
            days.push_back(std::make_unique<TDay>(40000.0 + i));
            for (int t = 0; t < 5; ++t)
                AddTask(*days.back()).fNotes = QStringLiteral("ee ee ee");
        }
        QCOMPARE(search(days, "e").hits.size(), size_t(100000));
    }

    // After Recheck the copy follows every change at the next search:
    // changed, added and removed days, an entry's new start time, a day of
    // another diary at the address of a day that went.
    void copyFollowsChanges() {
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(3)));
        days.back()->fThoughts = QStringLiteral("old words");
        days.push_back(std::make_unique<TDay>(march(4)));
        TTask &task = AddTask(*days.back());
        task.fTask = QStringLiteral("walk");
        TFoldedDiary diary;
        QCOMPARE(SearchDays(diary.Update(days), query("old")).hits.size(), size_t(1));

        days[0]->fThoughts = QStringLiteral("new words");
        diary.Recheck();
        QVERIFY(SearchDays(diary.Update(days), query("old")).hits.empty());
        QCOMPARE(SearchDays(diary.Update(days), query("new")).hits.size(), size_t(1));

        task.fFromTime = 8.0 / 24;
        diary.Recheck();
        TSearchResults walk = SearchDays(diary.Update(days), query("walk"));
        QCOMPARE(hitList(walk), QStringList{"2026-03-04 | Task 08:00 walk"});

        days.erase(days.begin());
        QVERIFY(SearchDays(diary.Update(days), query("new")).hits.empty());
        days.push_back(std::make_unique<TDay>(march(9)));
        days.back()->fDinner = QStringLiteral("new soup");
        QCOMPARE(hitList(SearchDays(diary.Update(days), query("new"))), QStringList{"2026-03-09 | Dinner"});

        // The same days in new objects, as after opening the file again.
        TOwnedList<TDay> reopened;
        for (const auto &day : days) {
            reopened.push_back(std::make_unique<TDay>(day->fDate));
            reopened.back()->fBreakfast = QStringLiteral("porridge");
        }
        days.clear();
        diary.Recheck();
        QCOMPARE(SearchDays(diary.Update(reopened), query("porridge")).hits.size(), size_t(2));
        QVERIFY(SearchDays(diary.Update(reopened), query("walk")).hits.empty());
        // A result keeps the texts it was found in.
        QCOMPARE(walk.TextOf(walk.hits[0]).text, QStringLiteral("walk"));
    }

    // Idle time does the folding and the checks, so that the search only
    // scans; what it did is what a search would have done.
    void preparedInIdleTime() {
        TOwnedList<TDay> days;
        for (int i = 1; i <= 25; ++i) {
            days.push_back(std::make_unique<TDay>(march(i)));
            days.back()->fThoughts = QStringLiteral("day %1").arg(i);
        }
        TFoldedDiary diary;
        int slices = 0;
        while (diary.Prepare(days, 10))
            ++slices;
        QCOMPARE(slices, 2);
        days[4]->fThoughts = QStringLiteral("changed");
        diary.Recheck();
        while (diary.Prepare(days, 10)) {
        }
        QCOMPARE(hitList(SearchDays(diary.Update(days), query("changed"))),
                 QStringList{"2026-03-05 | Thoughts"});
        QCOMPARE(SearchDays(diary.Update(days), query("day")).hits.size(), size_t(24));
    }

    // The day shown is searched as its form stands.
    void shownDayAsItsFormStands() {
        TOwnedList<TDay> days;
        days.push_back(std::make_unique<TDay>(march(3)));
        days.back()->fThoughts = QStringLiteral("stored");
        TFoldedDiary diary;
        std::vector<TFoldedText> form = TextsOf(*days.back());
        for (TFoldedText &text : form)
            if (text.text == QStringLiteral("stored"))
                text.text = QStringLiteral("typed");
        const auto shown = diary.FoldShown(days.back().get(), days.back()->fDate, form);
        QVERIFY(SearchDays(diary.Update(days, shown), query("stored")).hits.empty());
        QCOMPARE(SearchDays(diary.Update(days, shown), query("typed")).hits.size(), size_t(1));
        QCOMPARE(SearchDays(diary.Update(days), query("stored")).hits.size(), size_t(1));
    }

    // Typing narrows the query; the days skipped are exactly those the
    // broader query did not find, unless they changed.
    void narrowingWhileTyping() {
        TOwnedList<TDay> days;
        for (int i = 1; i <= 20; ++i) {
            days.push_back(std::make_unique<TDay>(march(i)));
            days.back()->fThoughts = i % 2 ? QStringLiteral("dentist at nine") : QStringLiteral("dance");
        }
        TFoldedDiary diary;
        TIncrementalSearch typing;
        for (const char *typed : {"d", "de", "den", "dent", "dent n", "dent ni", "da", "dan"}) {
            const TFoldedDays &folded = diary.Update(days);
            QCOMPARE(hitList(typing.Search(folded, query(typed))), hitList(SearchDays(folded, query(typed))));
        }
        // A day the last search did not find changes: it is read again.
        days[0]->fThoughts = QStringLiteral("dancing");
        diary.Recheck();
        const TFoldedDays &folded = diary.Update(days);
        QCOMPARE(hitList(typing.Search(folded, query("danc"))).size(), qsizetype(11));
    }

    void snippets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("length"); // shortened to, or 0 for the snippet as made
        QTest::addColumn<QString>("snippet");
        QTest::newRow("whole short text") << "Met Anna at the Caf\u00E9."
                                          << "cafe" << 0 << "Met Anna at the [Caf\u00E9].";
        QTest::newRow("a short text shows whole")
            << QString("A short text of some eighty characters, with the word to find at its end: needle")
            << "needle" << 0
            << "A short text of some eighty characters, with the word to find at its end: [needle]";
        QTest::newRow("lines become one") << "Dentist\r\nat  nine"
                                          << "\"dentist at\"" << 0 << "[Dentist at] nine";
        QTest::newRow("every term marked") << "tea and cake, more tea"
                                           << "tea cake" << 0 << "[tea] and [cake], more [tea]";
        QTest::newRow("cut between words")
            << QString("word ").repeated(20) + "needle" + QString(" more").repeated(30) << "needle" << 0
            << "\u2026word word word word word word [needle] more more more more more more more more more "
               "more "
               "more more\u2026";
        QTest::newRow("a match at the start gives its room to the end")
            << "needle" + QString(" more").repeated(30) << "needle" << 0
            << "[needle]" + QString(" more").repeated(18) + "\u2026";
        const QString rentOrBuy = QStringLiteral(
            "We talked for an hour about whether to rent or buy a flat in the old town this year.");
        QTest::newRow("a narrow column keeps the whole match, words on both sides")
            << rentOrBuy << "\"rent or buy\"" << 30 << "\u2026to [rent or buy] a flat in\u2026";
        QTest::newRow("narrower: the match alone")
            << rentOrBuy << "\"rent or buy\"" << 11 << "\u2026[rent or buy]\u2026";
        QTest::newRow("shortened again from a cut snippet")
            << QString("word ").repeated(40) + "rent or buy" + QString(" more").repeated(40)
            << "\"rent or buy\"" << 30 << "\u2026word [rent or buy] more more\u2026";
        QTest::newRow("a word longer than its context is cut inside")
            << QString(300, u'x') + "needle" + QString(300, u'y') << "needle" << 0
            << "\u2026" + QString(30, u'x') + "[needle]" + QString(64, u'y') + "\u2026";
        QTest::newRow("one unbroken megabyte")
            << QString(1 << 19, u'x') + "needle" + QString(1 << 19, u'y') << "needle" << 0
            << "\u2026" + QString(30, u'x') + "[needle]" + QString(64, u'y') + "\u2026";
        QTest::newRow("a megabyte of matches side by side")
            << QString("ha").repeated(1 << 19) << "ha" << 0 << "[" + QString("ha").repeated(50) + "]\u2026";
        QTest::newRow("control characters shown")
            << QString("a\tb") + QChar(0) + "c" + QChar(1) + "d" + QChar(0x1b) + "e" + QChar(0x7f) + "f" +
                   QChar(0x9b) + "g needle"
            << "needle" << 0 << "a b\\0c\\x01d\\x1be\\x7ff\\x9bg [needle]";
        QTest::newRow("sharp s matched by s") << "Stra\u00DFe"
                                              << "ss" << 0 << "Stra[\u00DF]e";
        QTest::newRow("lone surrogates")
            << loneSurrogates() << "cafe" << 0
            << "x" + QString(QChar(0xD800)) + "[caf\u00E9]" + QString(QChar(0xDC00));
    }

    void snippets() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(int, length);
        QFETCH(QString, snippet);
        TTextFolder folder;
        const TSnippet made = MakeSnippet(text, ::query(query), folder);
        QCOMPARE(marked(length > 0 ? made.Shortened(length) : made), snippet);
    }

    // The window's column, as characters: a snippet too wide is cut again
    // around its match, never through it.
    void fittedSnippets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("snippet");
        const QString rentOrBuy = QStringLiteral(
            "We talked for an hour about whether to rent or buy a flat in the old town this year.");
        QTest::newRow("fits as it is")
            << rentOrBuy << 100
            << "We talked for an hour about whether to [rent or buy] a flat in the old "
               "town this year.";
        QTest::newRow("a narrow column") << rentOrBuy << 30 << "\u2026to [rent or buy] a flat in the\u2026";
        QTest::newRow("room for the match alone") << rentOrBuy << 13 << "\u2026[rent or buy]\u2026";
        QTest::newRow("no room even for that") << rentOrBuy << 5 << "\u2026[rent or buy]\u2026";
    }
    void fittedSnippets() {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, snippet);
        TTextFolder folder;
        const TSnippet made = MakeSnippet(text, query("\"rent or buy\""), folder);
        const TSnippet fitted =
            FittedSnippet(made, room, [](const TSnippet &aSnippet) { return int(aSnippet.text.size()); });
        QCOMPARE(marked(fitted), snippet);
    }

    // A snippet never cuts a surrogate pair in two.
    void snippetKeepsPairs() {
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("\U0001F600");
        text += QStringLiteral("needle");
        for (int i = 0; i < 80; ++i)
            text += QStringLiteral("\U0001F600");
        TTextFolder folder;
        const TSnippet snippet = MakeSnippet(text, query("needle"), folder);
        QVERIFY(snippet.text.startsWith(QStringLiteral("\u2026\U0001F600")));
        QVERIFY(snippet.text.endsWith(QStringLiteral("\U0001F600\u2026")));
        QCOMPARE(snippet.text.mid(snippet.marks.at(0).start, snippet.marks.at(0).length),
                 QStringLiteral("needle"));
    }

    void findTermsInOriginal() {
        TTextFolder folder;
        const QString text = QStringLiteral("Caf\u00E9 and cafe\u0301, CAFE");
        QCOMPARE(FindTerms(text, query("cafe"), folder), (std::vector<TTextRange>{{0, 4}, {9, 5}, {16, 4}}));
    }
};

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
