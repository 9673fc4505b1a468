#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/model/FileBuilder.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// A version-3 file with one day whose thoughts are "t" and task text "x".
QByteArray versionThreeFile() {
    FileBuilder b;
    b.i32(3).str("notice").i32(1).f64(46093.0).str("x");
    for (int i = 0; i < 4; ++i)
        b.str("");
    for (int group = 0; group < 3; ++group)
        b.f64(36.5).f64(0).boolean(false).f64(0).f64(0).f64(0).f64(0).f64(0);
    b.str("").i32(40).f64(1000).i32(1).i32(2).i32(3).i32(4).i32(5).str("East").i32(6).str("").str("t");
    return b.bytes;
}

} // namespace

class TestTool : public QObject {
    Q_OBJECT
private slots:
    void dumpShowsTheModel() {
        QTemporaryDir dir;
        TDiary diary;
        TDay &day = diary.GetDay(46093.0);
        day.fBreakfast = "Tea \"hot\"";
        day.fWeatherPressure = std::numeric_limits<double>::quiet_NaN();
        day.fTemperatureAtMorning = -std::numeric_limits<double>::infinity();
        day.fPicture = QByteArray("\xff\xd8\xff", 3);
        AddTask(day).fTask = "Walk";
        const QString name = dir.filePath("d.Maplewick");
        WriteDiaryFile(name, diary);

        const TToolRun run = RunTool({"dump", name});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json["fileVersion"].toInt(), 10);
        QVERIFY(!json.contains("error"));
        const QJsonObject first = json["fDB"].toArray()[0].toObject();
        QCOMPARE(first["fDate"].toDouble(), 46093.0);
        QCOMPARE(first["fBreakfast"].toString(), QString("Tea \"hot\""));
        QCOMPARE(first["fWeatherPressure"].toString(), QString("NaN"));
        QCOMPARE(first["fTemperatureAtMorning"].toString(), QString("-Infinity"));
        QCOMPARE(first["fPicture"].toString(), QString("/9j/"));
        QCOMPARE(first["fTasks"].toArray()[0].toObject()["fTask"].toString(), QString("Walk"));
        QCOMPARE(first["fTasks"].toArray()[0].toObject()["fID"].toInt(), 1);
    }

    void dumpOfDamagedFileReportsPartialDiary() {
        QTemporaryDir dir;
        const QString name = dir.filePath("cut.Maplewick");
        const QByteArray whole = versionThreeFile();
        QVERIFY(WriteFileBytes(name, whole.left(whole.size() - 3)));
        const TToolRun run = RunTool({"dump", name});
        QCOMPARE(run.exitCode, 1);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json["fileVersion"].toInt(), 3);
        QVERIFY(json.contains("error"));
        QCOMPARE(json["fDB"].toArray().size(), 1);
        QVERIFY(!run.err.isEmpty());
    }

    void convertWritesCurrentLayout() {
        QTemporaryDir dir;
        const QString in = dir.filePath("old.Maplewick");
        const QString out = dir.filePath("new.Maplewick");
        QVERIFY(WriteFileBytes(in, versionThreeFile()));
        QCOMPARE(RunTool({"convert", in, out}).exitCode, 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("\x0a\x00\x00\x00", 4));
        TDiary diary;
        QVERIFY(ReadDiaryFile(out, diary));
        const TDay &day = *diary.fDB[0];
        QCOMPARE(day.fThoughts, QString("t"));
        QCOMPARE(day.fTemperatureAtEvening, 36.5);
        QCOMPARE(day.fWeatherWindDirection, QString("East"));
        QCOMPARE(day.fTasks[0]->fTask, QString("Imported Task"));
        QCOMPARE(day.fTasks[0]->fNotes, QString("x"));
    }

    void convertClassic() {
        QTemporaryDir dir;
        const QString in = dir.filePath("c.Maplewick");
        const QString out = dir.filePath("c2.Maplewick");
        classic::TDiary diary;
        diary.GetDay(46093.0).fTasks = "garden";
        classic::WriteDiaryFile(in, diary);
        QCOMPARE(RunTool({"convert", in, out, "--classic"}).exitCode, 0);
        QFile a(in), b(out);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }

    // A file of a later version than the command reads: no JSON, no output
    // file, the reason on stderr.
    void newerVersionsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("version");
        QTest::newRow("dump v11") << QStringList{"dump", "@file"} << 11;
        QTest::newRow("dump --classic v10") << QStringList{"dump", "@file", "--classic"} << 10;
        QTest::newRow("dump --classic v3") << QStringList{"dump", "@file", "--classic"} << 3;
        QTest::newRow("convert v11") << QStringList{"convert", "@file", "@out"} << 11;
        QTest::newRow("convert --classic v10") << QStringList{"convert", "@file", "@out", "--classic"} << 10;
    }
    void newerVersionsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, version);
        QTemporaryDir dir;
        const QString file = dir.filePath("newer.Maplewick");
        const QString out = dir.filePath("out.Maplewick");
        TDiary diary;
        diary.GetDay(46093.0).fThoughts = "later";
        QByteArray bytes = testing::WriteToBytes(diary);
        bytes[0] = char(version);
        QVERIFY(WriteFileBytes(file, bytes));
        args.replaceInStrings("@file", file).replaceInStrings("@out", out);
        const TToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains(
                     QStringLiteral("written by a newer Maplewick (file version %1;").arg(version).toUtf8()),
                 run.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    void errorsLeaveNoOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing input")
            << QStringList{"convert", "@dir/none.Maplewick", "@dir/out.Maplewick"} << 1;
        QTest::newRow("damaged input")
            << QStringList{"convert", "@dir/cut.Maplewick", "@dir/out.Maplewick"} << 1;
        QTest::newRow("usage") << QStringList{"convert", "@dir/cut.Maplewick"} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
    }
    void errorsLeaveNoOutput() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QVERIFY(WriteFileBytes(dir.filePath("cut.Maplewick"), versionThreeFile().left(40)));
        args.replaceInStrings("@dir", dir.path());
        const TToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.err.startsWith("maplewick-tool: "));
        QVERIFY(!QFile::exists(dir.filePath("out.Maplewick")));
    }
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
