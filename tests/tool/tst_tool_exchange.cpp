// The tool's exports and import: the library's bytes under the user's locale,
// written exactly to OUT, and on every error a message, an exit code and no
// output file.

#include "classic/ClassicExports.h"
#include "exchange/DaysExport.h"
#include "exchange/HealthValuesCsv.h"
#include "exchange/MonthReport.h"
#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/ExportCheckers.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// Unless a row says otherwise, the tool runs under a British locale.
TToolRun runTool(const QStringList &aArgs, const QString &aLocale = QStringLiteral("en_GB.UTF-8")) {
    return RunTool(aArgs, aLocale);
}

TDateTime date(int y, int m, int d) {
    return FromQDate(QDate(y, m, d));
}

// Days at the month's edges, stored out of order.
TDiary diaryOfMarch() {
    TDiary diary;
    for (TDateTime day : {date(2025, 3, 8), date(2025, 2, 28), date(2025, 3, 7) + 0.5, date(2025, 4, 1)})
        diary.fDB.push_back(std::make_unique<TDay>(day));
    diary.fDB[2]->fTemperatureAtMorning = 36.6;
    TTask &task = AddTask(*diary.fDB[2]);
    task.fFromTime = FromQTime(QTime(14, 30));
    task.fTask = "Dentist";
    return diary;
}

template <class Day, class Write> QByteArray written(const TDaySelectionOf<Day> &aDays, Write aWrite) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aWrite(buffer, aDays);
    return buffer.data();
}

} // namespace

class TestToolExchange : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString path(const QString &aName) const { return fDir.filePath(aName); }

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void exportsWriteTheMonthInTheUsersLocale_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("locale");
        QTest::newRow("report, comma") << "export-month"
                                       << "de_DE.UTF-8";
        QTest::newRow("report, point") << "export-month"
                                       << "en_GB.UTF-8";
        QTest::newRow("csv, comma") << "export-health"
                                    << "de_DE.UTF-8";
    }

    void exportsWriteTheMonthInTheUsersLocale() {
        QFETCH(QString, command);
        QFETCH(QString, locale);
        const TDiary diary = diaryOfMarch();
        WriteDiaryFile(path("march.Maplewick"), diary);
        const QString out = path("values"); // written as named, nothing appended
        const TToolRun run = runTool({command, path("march.Maplewick"), "2025-03", out}, locale);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);

        QLocale::setDefault(QLocale(locale.section('.', 0, 0)));
        const TDaySelection march{diary.fDB[2].get(), diary.fDB[0].get()};
        const QByteArray expected =
            command == "export-month"
                ? written(march, [](QIODevice &aDevice,
                                    const TDaySelection &aDays) { WriteMonthReport(aDevice, aDays); })
                : written(march, [](QIODevice &aDevice, const TDaySelection &aDays) {
                      WriteHealthValues(aDevice, aDays);
                  });
        QCOMPARE(FileBytes(out), expected);
        QVERIFY(expected.contains(locale.startsWith("de") ? "36,6" : "36.6"));
    }

    void classicExports() {
        classic::TDiary diary;
        diary.fDB.push_back(std::make_unique<classic::TDay>(date(2023, 3, 7)));
        diary.fDB.push_back(std::make_unique<classic::TDay>(date(2023, 4, 7)));
        diary.fDB[0]->fTasks = "Garden";
        classic::WriteDiaryFile(path("classic.Maplewick"), diary);
        const classic::TDaySelection march{diary.fDB[0].get()};

        TToolRun run =
            runTool({"export-month", path("classic.Maplewick"), "2023-03", path("c.txt"), "--classic"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(FileBytes(path("c.txt")),
                 written(march, [](QIODevice &aDevice, const classic::TDaySelection &aDays) {
                     classic::WriteMonthReport(aDevice, aDays);
                 }));
        run = runTool({"export-health", path("classic.Maplewick"), "2023-03", path("c.csv"), "--classic"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(FileBytes(path("c.csv")).contains("\r\n2023-3-7;At Morning;"));
    }

    void exportDaysWritesWhatTheWindowWrites_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("html") << "html";
        QTest::newRow("markdown") << "md";
    }
    void exportDaysWritesWhatTheWindowWrites() {
        QFETCH(QString, format);
        const TDiary diary = diaryOfMarch();
        WriteDiaryFile(path("march.Maplewick"), diary);
        const QString out = path("days." + format);
        const TToolRun run = runTool(
            {"export-days", path("march.Maplewick"), "2025-03-01", "2025-03-07", out, "--format", format});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QLocale::setDefault(QLocale("en_GB"));
        WriteDaysFile(DescribeDays(diary, QDate(2025, 3, 1), QDate(2025, 3, 7)), *DaysFormatNamed(format),
                      path("expected"));
        QCOMPARE(FileBytes(out), FileBytes(path("expected")));
        QVERIFY(FileBytes(out).contains("Dentist"));
        QVERIFY(!FileBytes(out).contains("2025-03-08"));
    }

    void exportDaysAsPdf() {
        classic::TDiary diary;
        diary.fDB.push_back(std::make_unique<classic::TDay>(date(2023, 3, 7)));
        diary.fDB[0]->fTasks = "Garden";
        classic::WriteDiaryFile(path("classic.Maplewick"), diary);
        // --format=pdf as well as --format pdf, and the name as given.
        const TToolRun run = runTool({"export-days", "--classic", path("classic.Maplewick"), "2023-03-01",
                                      "2023-03-31", path("days"), "--format=pdf"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(PdfInfo(path("days"), "Title"), QStringLiteral("Diary from 2023-03-01 to 2023-03-31"));
        QVERIFY(PdfText(path("days")).contains("2023-03-07 Tuesday"));
        QVERIFY(PdfText(path("days")).contains("Garden"));
    }

    // OUT-pictures as a link to a folder of the user's: the Markdown export
    // is refused, and the link and the file it leads to stay.
    void exportDaysLeavesALinkedPictureFolderAlone() {
        TDiary diary = diaryOfMarch();
        diary.fDB[2]->fPicture = Jpeg(QSize(40, 30));
        WriteDiaryFile(path("linked.Maplewick"), diary);
        QTemporaryDir photos;
        QVERIFY(WriteFileBytes(photos.filePath("2025-03-07.jpg"), "a photo of mine"));
        const QString out = path("linked.md");
        QVERIFY(QFile::link(photos.path(), path("linked-pictures")));
        const QStringList before = FolderEntries(fDir.path());

        const TToolRun run = runTool(
            {"export-days", path("linked.Maplewick"), "2025-03-01", "2025-03-31", out, "--format", "md"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err),
                 "maplewick-tool: " + out + ": " + path("linked-pictures") +
                     " is a symbolic link, not a picture folder of an export: it is left as it is\n");
        QCOMPARE(FileBytes(photos.filePath("2025-03-07.jpg")), QByteArray("a photo of mine"));
        QCOMPARE(FolderEntries(photos.path()), QStringList{"2025-03-07.jpg"});
        QCOMPARE(QFileInfo(path("linked-pictures")).symLinkTarget(), photos.path());
        QCOMPARE(FolderEntries(fDir.path()), before);
    }

    void importTasksWritesTheDiaryWithTheTasks_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QTime>("from");
        QTest::newRow("start and end") << QStringList() << QTime(22, 0);
        QTest::newRow("end only") << QStringList{"--end-only"} << QTime(1, 0);
    }

    void importTasksWritesTheDiaryWithTheTasks() {
        QFETCH(QStringList, flags);
        QFETCH(QTime, from);
        WriteDiaryFile(path("in.Maplewick"), diaryOfMarch());
        QVERIFY(WriteFileBytes(path("tasks.csv"),
                               "\xEF\xBB\xBFTask;Start;End;Note\r\n"
                               "Trip;2025-03-07 22:00:00;2025-03-08 01:00:00;by train\r\n"));
        const TToolRun run = runTool(
            QStringList{"import-tasks", path("in.Maplewick"), path("tasks.csv"), path("out.Maplewick")} +
            flags);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("1 tasks imported\n"));

        TDiary result;
        QVERIFY(ReadDiaryFile(path("out.Maplewick"), result));
        QCOMPARE(result.fDB.size(), size_t(4));
        const TDay &day = *result.fDB[2]; // 7 March, the days in file order
        QCOMPARE(ToQDate(day.fDate), QDate(2025, 3, 7));
        QCOMPARE(day.fTasks.size(), size_t(2));
        const TTask &trip = *day.fTasks[1];
        QCOMPARE(trip.fID, 2);
        QCOMPARE(trip.fTask, QString("Trip"));
        QCOMPARE(trip.fNotes, QString("by train"));
        QCOMPARE(ToQTime(trip.fFromTime), from);
        QCOMPARE(ToQTime(trip.fToTime), QTime(1, 0));
    }

    void errorsGiveAMessageAndNoOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString diary = path("in.Maplewick");
        const QString out = path("never");
        QTest::newRow("month") << QStringList{"export-month", diary, "2025-3x", out} << 2 << "is not a month";
        QTest::newRow("arguments") << QStringList{"export-health", diary, "2025-03"} << 2
                                   << "usage: export-health";
        QTest::newRow("missing diary")
            << QStringList{"export-month", path("none"), "2025-03", out} << 1 << "none";
        QTest::newRow("unwritable output")
            << QStringList{"export-health", diary, "2025-03", path("in.Maplewick/x.csv")} << 1 << "x.csv";
        QTest::newRow("missing CSV") << QStringList{"import-tasks", diary, path("no.csv"), out} << 1
                                     << "File " + path("no.csv") + " does not exist.";
        QTest::newRow("conversion error") << QStringList{"import-tasks", diary, path("bad.csv"), out} << 1
                                          << "'' ist kein gültiger Integerwert";
        const QString from = "2025-03-01";
        const QString to = "2025-03-31";
        QTest::newRow("days without a format")
            << QStringList{"export-days", diary, from, to, out} << 2 << "usage: export-days";
        QTest::newRow("days in an unknown format")
            << QStringList{"export-days", diary, from, to, out, "--format", "odt"} << 2
            << "'odt' is not a format";
        QTest::newRow("days from a date that is none")
            << QStringList{"export-days", diary, "2025-02-30", to, out, "--format", "html"} << 2
            << "'2025-02-30' is not a date";
        QTest::newRow("days backwards")
            << QStringList{"export-days", diary, to, from, out, "--format", "md"} << 2 << "is after TO";
        QTest::newRow("days of a missing diary")
            << QStringList{"export-days", path("none"), from, to, out, "--format", "pdf"} << 1 << "none";
        QTest::newRow("days to an unwritable file")
            << QStringList{"export-days", diary, from, to, path("in.Maplewick/x.csv"), "--format", "pdf"} << 1
            << "x.csv";
    }

    void errorsGiveAMessageAndNoOutput() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        WriteDiaryFile(path("in.Maplewick"), diaryOfMarch());
        QVERIFY(WriteFileBytes(path("bad.csv"),
                               "h\nA;2025-03-07 10:00:00;2025-03-07 11:00:00;\nB;2025-03-07 10:00;x;\n"));
        const TToolRun run = runTool(args);
        QCOMPARE(run.exitCode, exitCode);
        const QString error = QString::fromLocal8Bit(run.err);
        QVERIFY2(error.startsWith("maplewick-tool: ") && error.contains(message) && error.count('\n') == 1,
                 qPrintable(error));
        QVERIFY(!QFile::exists(path("never")));
        QVERIFY(!QFile::exists(path("in.Maplewick/x.csv")));
    }
};

QTEST_GUILESS_MAIN(TestToolExchange)
#include "tst_tool_exchange.moc"
