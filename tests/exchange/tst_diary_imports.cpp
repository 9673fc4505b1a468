// The readers of other diaries' files over real samples (tests/fixtures,
// each folder's README says how they were made) and over damaged and hostile
// input.

#include "exchange/DiaryImport.h"
#include "exchange/ImportFiles.h"
#include "exchange/LifeographImport.h"
#include "exchange/RedNotebookImport.h"
#include "model/DateTimeConv.h"
#include "tests/support/DiaryBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

using namespace maplewick;

namespace {

using TReader = std::function<TImportedEntries(const QString &aPath)>;

QString fixture(const QString &aName) {
    return QStringLiteral(MAPLEWICK_FIXTURES "/") + aName;
}

TReader readerOf(const QString &aFormat) {
    if (aFormat == QLatin1String("rednotebook"))
        return ReadRedNotebookJournal;
    if (aFormat == QLatin1String("lifeograph"))
        return [](const QString &aPath) { return ReadLifeographDiary(aPath); };
    return {};
}

// The message of the TImportError a read throws, or "no error".
QString errorOf(const std::function<void()> &aRead) {
    try {
        aRead();
    } catch (const TImportError &error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

// Every day's Thoughts as "YYYY-MM-DD|text", in date order.
QStringList thoughtsOf(const TDiary &aDiary) {
    QStringList days;
    for (const auto &day : aDiary.fDB)
        days << ToQDate(day->fDate).toString(Qt::ISODate) + u'|' + day->fThoughts;
    return days;
}

QString problemsOf(const TImportedEntries &aEntries) {
    QStringList problems;
    for (const TImportProblem &problem : aEntries.problems)
        problems << PlaceText(problem.place) + QStringLiteral(": ") + problem.message;
    return problems.join(u'\n');
}

void writeFile(const QString &aPath, const QByteArray &aBytes) {
    QFile file(aPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(aBytes), aBytes.size());
}

} // namespace

class TestDiaryImports : public QObject {
    Q_OBJECT

private slots:
    // Each sample into an empty diary, then into a diary that holds text on
    // one of its days (appended after the separator, never replaced), then
    // again (nothing changes).
    void realSamples_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("RedNotebook data folder")
            << "rednotebook" << fixture("rednotebook") << "RedNotebook"
            << QStringList{
                   "2026-11-14|First snow. **Bold** words and a list:\n\n- bread\n- 3 apples #shopping",
                   "2026-12-14|Dentist at 9, then work until late.\n\nSecond paragraph: 'quotes' and "
                   "\"double quotes\": a colon.",
                   "2026-12-21|Walked to the lake with Anna. The ice is thin.\nGrüße an Jürgen: café at "
                   "noon. #family #walks"};
        QTest::newRow("RedNotebook month file")
            << "rednotebook" << fixture("rednotebook/2026-11.txt") << "RedNotebook"
            << QStringList{
                   "2026-11-14|First snow. **Bold** words and a list:\n\n- bread\n- 3 apples #shopping"};
        QTest::newRow("Lifeograph diary")
            << "lifeograph" << fixture("lifeograph/walks.diary") << "Lifeograph"
            << QStringList{
                   "2026-12-07|Rain\nStayed at home & read; \"quotes\" <b>not html</b>.",
                   "2026-12-14|Mill again\nBack to the mill, see :Along the river: for the first "
                   "time.\n- bread, 2 eggs\n#Along_the_river",
                   "2026-12-21|Along the river\nWe walked along the river to the old mill. Grüße from "
                   "Jürgen.\nSecond paragraph: 12 km in 3 hours."};
    }
    void realSamples() {
        QFETCH(QString, format);
        QFETCH(QString, source);
        QFETCH(QString, sourceName);
        QFETCH(QStringList, days);
        const TImportedEntries entries = readerOf(format)(source);
        QCOMPARE(entries.sourceName, sourceName);
        QCOMPARE(problemsOf(entries), QString());

        TDiary empty;
        const TImportReport intoEmpty = ImportEntries(empty, entries, TImportMode::Apply);
        QCOMPARE(thoughtsOf(empty), days);
        QCOMPARE(intoEmpty.daysNew, days.size());

        // The last day holds the user's own text and a reading.
        TDiary held;
        const QDate last = QDate::fromString(days.last().left(10), Qt::ISODate);
        TDay &own = held.GetDay(FromQDate(last));
        own.fThoughts = QStringLiteral("My own words.");
        own.fPulseAtMorning = 64;
        const TImportReport intoHeld = ImportEntries(held, entries, TImportMode::Apply);
        QStringList appended = days;
        appended.last() = days.last().left(11) + QStringLiteral("My own words.\n\n") +
                          ImportSeparator(sourceName) + QStringLiteral("\n\n") + days.last().mid(11);
        QCOMPARE(thoughtsOf(held), appended);
        QCOMPARE(held.fDB.back()->fPulseAtMorning, 64.0);
        QCOMPARE(intoHeld.daysAddedTo, 1);
        QCOMPARE(intoHeld.daysNew, days.size() - 1);

        const QByteArray before = test::WriteToBytes(held);
        const TImportReport again = ImportEntries(held, readerOf(format)(source), TImportMode::Apply);
        QCOMPARE(test::WriteToBytes(held), before);
        QVERIFY(!again.Changes());
        QCOMPARE(again.entriesSkipped, intoHeld.entries);
    }

    // Damaged or refused input throws with its place: nothing is taken.
    void refusedInput_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged YAML")
            << "rednotebook"
            << "2026-12.txt" << QByteArray("14:\n  text: 'fine'\n21: {text: 'open\n")
            << "2026-12.txt, line 4, column 1: damaged YAML: end of map flow not found";
        QTest::newRow("YAML that is no map of days")
            << "rednotebook"
            << "2026-12.txt" << QByteArray("- a list\n- of things\n")
            << "2026-12.txt, line 1: not a month of RedNotebook days (a map of day numbers)";
        QTest::newRow("not a Lifeograph diary")
            << "lifeograph"
            << "notes.diary" << QByteArray("Dear diary,\n")
            << "notes.diary: not a Lifeograph diary (its first line is not \"LIFEOGRAPHDB\")";
        QTest::newRow("no file version")
            << "lifeograph"
            << "a.diary" << QByteArray("LIFEOGRAPHDB\nE n\n\n")
            << "a.diary: damaged Lifeograph diary: its header gives no file version";
        QTest::newRow("older Lifeograph") << "lifeograph"
                                          << "a.diary" << QByteArray("LIFEOGRAPHDB\nV 1050\nE n\n\n")
                                          << "a.diary: a Lifeograph diary of the older file version 1050: "
                                             "open it in Lifeograph 2 and save it "
                                             "there, then import it";
        QTest::newRow("newer Lifeograph")
            << "lifeograph"
            << "a.diary" << QByteArray("LIFEOGRAPHDB\nV 3000\nE n\n\n")
            << "a.diary: a Lifeograph diary of the newer file version 3000; this import reads Lifeograph 2's "
               "diaries (file version 2000)";
    }
    void refusedInput() {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        QTemporaryDir folder;
        writeFile(folder.filePath(name), contents);
        QCOMPARE(errorOf([&] { readerOf(format)(folder.filePath(name)); }), message);
    }

    void encryptedLifeographDiaryIsRefused() {
        QCOMPARE(
            errorOf([] { ReadLifeographDiary(fixture("lifeograph/locked.diary")); }),
            "locked.diary: the diary is encrypted; an import reads only diaries saved without encryption "
            "(in Lifeograph: save a copy without a password)");
    }

    // One damaged month refuses the whole journal, the good months included.
    void oneDamagedMonthRefusesTheJournal() {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(fixture("rednotebook/2026-11.txt"), folder.filePath("2026-11.txt")));
        writeFile(folder.filePath("2026-12.txt"), "14: {text: [unclosed\n");
        QVERIFY(errorOf([&] { ReadRedNotebookJournal(folder.path()); }).startsWith("2026-12.txt, line 2"));
    }

    void journalFolders() {
        // The journal folder holding "data" is taken for its data folder.
        QTemporaryDir journal;
        QVERIFY(QDir(journal.path()).mkdir("data"));
        QVERIFY(QFile::copy(fixture("rednotebook/2026-11.txt"), journal.filePath("data/2026-11.txt")));
        writeFile(journal.filePath("data/notes.txt"), "not a month");
        QCOMPARE(ReadRedNotebookJournal(journal.path()).entries.size(), size_t(1));

        QTemporaryDir other;
        writeFile(other.filePath("notes.txt"), "not a month");
        QCOMPARE(errorOf([&] { ReadRedNotebookJournal(other.path()); }),
                 other.path() + " holds no RedNotebook month files (YYYY-MM.txt): choose the journal's data "
                                "folder");
    }

    // Days and categories the reader leaves out or turns into tags and lines.
    void redNotebookDays() {
        TImportedEntries entries{kRedNotebookName, {}, {}};
        ReadRedNotebookMonth("1: {text: 'a'}\n"
                             "31: {text: 'no such day'}\n"
                             "x: {text: 'no number'}\n"
                             "2:\n"
                             "  text: 'b'\n"
                             "  Tags: {family: null, Day off: null}\n"
                             "  Cooking: {Pasta: null}\n"
                             "  Rain: null\n"
                             "3: plain text of an old journal\n",
                             "2026-02.txt", 2026, 2, entries);
        QCOMPARE(problemsOf(entries), "2026-02.txt, line 2: '31' is no day of 2026-02, left out\n"
                                      "2026-02.txt, line 3: 'x' is no day of 2026-02, left out");
        QCOMPARE(entries.entries.size(), size_t(3));
        QCOMPARE(entries.entries[1].date, QDate(2026, 2, 2));
        QCOMPARE(entries.entries[1].text, "b\n\nCooking: Pasta");
        QCOMPARE(entries.entries[1].tags, (QStringList{"family", "Day off", "Rain"}));
        QCOMPARE(entries.entries[1].place.line, 4);
        QCOMPARE(entries.entries[2].text, "plain text of an old journal");
    }

    // A month whose aliases name the same entries again and again gives more
    // text than an import reads: refused, not expanded.
    void yamlAliasesAreBounded() {
        QByteArray yaml = "1:\n  text: x\n  C0: &m {";
        for (int i = 0; i < 200; ++i)
            yaml += "e" + QByteArray::number(i) + QByteArray(400, 'y') + ": null, ";
        yaml += "end: null}\n";
        for (int i = 1; i < 20000; ++i)
            yaml += "  C" + QByteArray::number(i) + ": *m\n";
        TImportedEntries entries{kRedNotebookName, {}, {}};
        QCOMPARE(errorOf([&] { ReadRedNotebookMonth(yaml, "2026-01.txt", 2026, 1, entries); }),
                 "2026-01.txt: the days hold more text than the 256 MB an import reads");
        QVERIFY(entries.entries.empty());
    }

    void lifeographEntries() {
        const QByteArray diary = "LIFEOGRAPHDB\nV 2000\nE n\nId1\n\n"
                                 "ID2\nE __n_3221227520\nEp<Free entry\nEp<with text\n\n"
                                 "ID3\nE __n_2148532224\nEp<a tag\n\n"
                                 "ID4\nE _Tn_1062622209\nEp<Thrown away\nEp<text\n\n"
                                 "ID5\nE __n_x\nEp<No date\n\n"
                                 "ID6\nE __n_1062598657\nEp<Kept\nEpla52.5\nEp<with :a tag: and :no tag:\n";
        const TImportedEntries entries = ReadLifeographDiary(diary, "t.diary");
        QCOMPARE(problemsOf(entries), "t.diary, line 7: \"Free entry\" is an entry without a date, left out\n"
                                      "t.diary, line 16: \"Thrown away\" is in the trash, left out\n"
                                      "t.diary, line 21: an entry without a readable date, left out");
        QCOMPARE(entries.entries.size(), size_t(1));
        QCOMPARE(entries.entries[0].date, QDate(2026, 11, 30));
        QCOMPARE(entries.entries[0].title, "Kept");
        QCOMPARE(entries.entries[0].text, "with :a tag: and :no tag:");
        QCOMPARE(entries.entries[0].tags, QStringList{"a tag"});
    }

    void filesAnImportDoesNotRead() {
        QTemporaryDir folder;
        // Larger than an import reads: refused before anything is read.
        QFile big(folder.filePath("2026-01.txt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(kMaxImportFileBytes + 1));
        big.close();
        QCOMPARE(errorOf([&] { ReadRedNotebookJournal(folder.path()); }),
                 "2026-01.txt: the file is larger than the 64 MB an import reads");
        // A named pipe is never opened, so nothing waits for a writer.
        const QString pipe = folder.filePath("pipe.diary");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(errorOf([&] { ReadLifeographDiary(pipe); }), "pipe.diary: not a regular file");
        QCOMPARE(errorOf([&] { ReadLifeographDiary(folder.path()); }),
                 QDir(folder.path()).dirName() + ": a folder, not a file");
    }
};

QTEST_GUILESS_MAIN(TestDiaryImports)
#include "tst_diary_imports.moc"
