// maplewick-tool search: one line per text found, newest day first, in the
// window's words; grep's exit codes; both programs' diaries; damaged and
// odd input.

#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "tests/support/DiaryBytes.h"
#include "tests/tool/ToolRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

TDateTime date(int y, int m, int d) {
    return FromQDate(QDate(y, m, d));
}

TToolRun runTool(const QStringList &aArgs) {
    return RunTool(aArgs, QStringLiteral("en_GB.UTF-8"));
}

QStringList lines(const QByteArray &aOut) {
    QStringList all = QString::fromUtf8(aOut).split(QLatin1Char('\n'));
    if (!all.isEmpty() && all.back().isEmpty())
        all.removeLast();
    return all;
}

// Two days, stored out of date order.
TDiary smallDiary() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(date(2026, 3, 12)));
    TDay &later = *diary.fDB.back();
    later.fThoughts = QStringLiteral("Met Anna at the Caf\u00E9\tCentral,\nlate.");
    TTask &task = AddTask(later);
    task.fTask = QStringLiteral("Dentist");
    task.fFromTime = FromQTime(QTime(9, 0));
    task.fNotes = QStringLiteral("Dr. M\u00FCller, at the cafe corner");
    diary.fDB.push_back(std::make_unique<TDay>(date(2025, 12, 24)));
    diary.fDB.back()->fBreakfast = QStringLiteral("Coffee at the CAFE (*?\\)");
    return diary;
}

} // namespace

class TestToolSearch : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString fDiary;

private slots:
    void initTestCase() {
        fDiary = fDir.filePath(QStringLiteral("Diary.Maplewick"));
        WriteDiaryFile(fDiary, smallDiary());
    }

    void found_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("output");
        QTest::newRow("newest first, every text once")
            << QStringList{"cafe"}
            << QStringList{"2026-03-12\tThoughts\tMet Anna at the Caf\u00E9 Central, late.",
                           "2026-03-12\tTask 09:00 Dentist: Notes\tDr. M\u00FCller, at the cafe corner",
                           "2025-12-24\tBreakfast\tCoffee at the CAFE (*?\\)"};
        QTest::newRow("every word in one day")
            << QStringList{"muller", "anna"}
            << QStringList{"2026-03-12\tThoughts\tMet Anna at the Caf\u00E9 Central, late.",
                           "2026-03-12\tTask 09:00 Dentist: Notes\tDr. M\u00FCller, at the cafe corner"};
        QTest::newRow("a word with a blank is a phrase")
            << QStringList{"cafe central"}
            << QStringList{"2026-03-12\tThoughts\tMet Anna at the Caf\u00E9 Central, late."};
        QTest::newRow("quotes keep their meaning")
            << QStringList{"\"central, late\"", "anna"}
            << QStringList{"2026-03-12\tThoughts\tMet Anna at the Caf\u00E9 Central, late."};
        QTest::newRow("signs are text")
            << QStringList{"(*?\\)"} << QStringList{"2025-12-24\tBreakfast\tCoffee at the CAFE (*?\\)"};
        QTest::newRow("a title") << QStringList{"DENTIST"}
                                 << QStringList{"2026-03-12\tTask 09:00 Dentist\tDentist"};
    }

    void found() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, output);
        const TToolRun run = runTool(QStringList{"search", fDiary} + words);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out), output);
        QVERIFY(run.err.isEmpty());
    }

    // Every line is whole and one line, whatever the texts hold.
    void linesShowEveryCharacter_data() {
        QTest::addColumn<QString>("thoughts");
        QTest::addColumn<QString>("taskTitle"); // of a task at 09:00, when not empty
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line");
        QTest::newRow("a NUL") << QString("before") + QChar(0) + "after the needle" << QString() << "needle"
                               << "2026-01-02\tThoughts\tbefore\\0after the needle";
        QTest::newRow("a tab as a blank, other control characters by their code")
            << QString("a\tb") + QChar(1) + "c" + QChar(0x1b) + "d" + QChar(0x7f) + "e needle" << QString()
            << "needle"
            << "2026-01-02\tThoughts\ta b\\x01c\\x1bd\\x7fe needle";
        QTest::newRow("a title with a NUL and a tab")
            << QString() << QString("Call") + QChar(0) + "Bob\tnow"
            << "bob"
            << "2026-01-02\tTask 09:00 Call\\0Bob now\tCall\\0Bob now";
        QTest::newRow("a megabyte of matches side by side")
            << QString("ha").repeated(1 << 19) << QString() << "ha"
            << "2026-01-02\tThoughts\t" + QString("ha").repeated(50) + "\u2026";
    }
    void linesShowEveryCharacter() {
        QFETCH(QString, thoughts);
        QFETCH(QString, taskTitle);
        QFETCH(QString, word);
        QFETCH(QString, line);
        TDiary diary;
        TDay &day = diary.GetDay(date(2026, 1, 2));
        day.fThoughts = thoughts;
        if (!taskTitle.isEmpty()) {
            TTask &task = AddTask(day);
            task.fTask = taskTitle;
            task.fFromTime = FromQTime(QTime(9, 0));
        }
        const QString name = fDir.filePath(QStringLiteral("Controls.Maplewick"));
        WriteDiaryFile(name, diary);
        const TToolRun run = runTool({"search", name, word});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out), QStringList{line});
    }

    // The place in the window's words: the start in the locale's short time
    // format, to the minute in the C locale too.
    void placeInTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("C") << "C"
                           << "2026-03-12\tTask 09:00 Dentist\tDentist";
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << "2026-03-12\tTask 9:00 AM Dentist\tDentist";
        QTest::newRow("de_DE") << "de_DE.UTF-8"
                               << "2026-03-12\tTask 09:00 Dentist\tDentist";
    }
    void placeInTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, line);
        const TToolRun run = RunTool({"search", fDiary, "dentist"}, locale);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out), QStringList{line});
    }

    void exitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("nothing found") << QStringList{"search", "DIARY", "zebra"} << 1;
        QTest::newRow("words found on different days")
            << QStringList{"search", "DIARY", "anna", "coffee"} << 1;
        QTest::newRow("an empty word") << QStringList{"search", "DIARY", ""} << 1;
        QTest::newRow("no words") << QStringList{"search", "DIARY"} << 2;
        QTest::newRow("no file") << QStringList{"search", "MISSING", "cafe"} << 2;
    }

    void exitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        args.replaceInStrings(QStringLiteral("DIARY"), fDiary);
        args.replaceInStrings(QStringLiteral("MISSING"), fDir.filePath(QStringLiteral("none.Maplewick")));
        const TToolRun run = runTool(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.isEmpty(), exitCode != 2);
    }

    // What a damaged file's readable part holds is printed, then the error.
    void damagedFile() {
        QByteArray bytes = WriteToBytes(smallDiary());
        bytes.chop(40);
        const QString name = fDir.filePath(QStringLiteral("Damaged.Maplewick"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const TToolRun run = runTool({"search", name, "anna"});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(lines(run.out),
                 QStringList{"2026-03-12\tThoughts\tMet Anna at the Caf\u00E9 Central, late."});
        QVERIFY(run.err.startsWith("maplewick-tool: " + name.toUtf8()));
    }

    void classicDiary() {
        classic::TDiary diary;
        diary.GetDay(date(2023, 3, 7)).fTasks = QStringLiteral("Call the bank\nand the caf\u00E9");
        diary.GetDay(date(2023, 3, 8)).fWeather = QStringLiteral("Cafe weather");
        const QString name = fDir.filePath(QStringLiteral("Classic.Maplewick"));
        WriteDiaryFile(name, diary);
        const TToolRun run = runTool({"search", name, "cafe", "--classic"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out), (QStringList{"2023-03-08\tWeather Today\tCafe weather",
                                              "2023-03-07\tTasks\tCall the bank and the caf\u00E9"}));
    }

    // A text of lone surrogates and a picture that is no picture.
    void oddTexts() {
        TDiary diary;
        TDay &day = diary.GetDay(date(2026, 1, 2));
        day.fThoughts = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("needle") + QChar(0xDC00);
        day.fPicture = QByteArray("\xff\xd8 not a picture", 16);
        const QString name = fDir.filePath(QStringLiteral("Odd.Maplewick"));
        WriteDiaryFile(name, diary);
        const TToolRun run = runTool({"search", name, "needle"});
        QCOMPARE(run.exitCode, 0);
        const QStringList found = lines(run.out);
        QCOMPARE(found.size(), qsizetype(1));
        QCOMPARE(found[0].split(QLatin1Char('\t')).size(), qsizetype(3));
        QVERIFY(found[0].startsWith(QStringLiteral("2026-01-02\tThoughts\ta")));
    }
};

QTEST_APPLESS_MAIN(TestToolSearch)
#include "tst_tool_search.moc"
