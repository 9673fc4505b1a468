#include "model/DayFields.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/model/FileBuilder.h"
#include "tests/support/AnyVersionFile.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <type_traits>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// A version-3 file with one day whose thoughts are "t" and task text "x".
QByteArray versionThreeFile() {
    TFileBuilder b;
    b.I32(3).Str("notice").I32(1).F64(46093.0).Str("x");
    for (int i = 0; i < 4; ++i)
        b.Str("");
    for (int group = 0; group < 3; ++group)
        b.F64(36.5).F64(0).Boolean(false).F64(0).F64(0).F64(0).F64(0).F64(0);
    b.Str("").I32(40).F64(1000).I32(1).I32(2).I32(3).I32(4).I32(5).Str("East").I32(6).Str("").Str("t");
    return b.fBytes;
}

// Texts and numbers that a JSON round trip could bend: quotes, escapes,
// controls, lone surrogates, line separators; NaN, infinities, -0, the
// smallest and largest doubles, the ends of the integer ranges.
const QStringList kTrickyTexts = {
    QString(),
    QStringLiteral("Tea \"hot\" \\ / done"),
    QStringLiteral("Line one\r\nline two\tend"),
    QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F) + QChar(0x2028) + QChar(0x2029),
    QString(QChar(0xD800)) + u'a' + QChar(0xDC00),
    QStringLiteral("Caf\u00e9 \U0001F600 \u00fc"),
};
const QList<double> kTrickyDecimals = {0.0,
                                       -0.0,
                                       36.6,
                                       0.1,
                                       1e-300,
                                       5e-324,
                                       std::numeric_limits<double>::max(),
                                       -1e15,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity()};

// Every field of the table set to one of the tricky values, from aFirst on.
template <class Day> void setTrickyValues(Day &aDay, std::span<const TDayField<Day>> aRows, int aFirst) {
    int k = aFirst;
    for (const auto &row : aRows) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(aDay.*member)>;
                if constexpr (std::is_same_v<Value, QString>)
                    aDay.*member = kTrickyTexts[k % kTrickyTexts.size()];
                else if constexpr (std::is_same_v<Value, bool>)
                    aDay.*member = k % 2;
                else if constexpr (std::is_same_v<Value, double>)
                    aDay.*member = kTrickyDecimals[k % kTrickyDecimals.size()];
                else
                    aDay.*member = k % 3 == 0   ? std::numeric_limits<qint32>::min()
                                   : k % 3 == 1 ? std::numeric_limits<qint32>::max()
                                                : -7;
            },
            row.member);
        ++k;
    }
}

// Two days with every field set to one of the tricky values, entries in every
// list and a picture of every byte; a third day empty.
TDiary trickyDiary() {
    TDiary diary;
    diary.fCopyright = kTrickyTexts[4];
    for (int d = 0; d < 2; ++d) {
        TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(46093.25 + d));
        setTrickyValues(day, DayFields(), d);
        for (int b = 0; b < 256; ++b)
            day.fPicture.append(char(b + d));
        TTask &task = AddTask(day);
        task.fFromTime = -0.0;
        task.fToTime = 1.0 / 3;
        task.fNotes = kTrickyTexts[(d + 2) % kTrickyTexts.size()];
        AddTask(day).fTask = kTrickyTexts[3];
        day.fLastTaskID = std::numeric_limits<qint64>::max();
        TConversation &talk = AddConversation(day);
        talk.fID = std::numeric_limits<qint64>::min();
        talk.fConversation = kTrickyTexts[5];
        day.fLastConversationID = 1LL << 53 | 1;
        TShopping &shopping = AddShopping(day);
        shopping.fTotalPurchaseAmount = std::numeric_limits<double>::quiet_NaN();
        shopping.fShoppingList = kTrickyTexts[1];
    }
    diary.fDB.emplace_back(std::make_unique<TDay>(-693593.0));
    return diary;
}

classic::TDiary trickyClassicDiary() {
    classic::TDiary diary;
    diary.fCopyright = kTrickyTexts[5];
    classic::TDay &day = *diary.fDB.emplace_back(std::make_unique<classic::TDay>(46093.5));
    setTrickyValues(day, ClassicDayFields(), 0);
    diary.fDB.emplace_back(std::make_unique<classic::TDay>(46094.0));
    return diary;
}

// A small diary whose dump the error rows below edit: every value they
// replace occurs once.
TDiary smallDiary() {
    TDiary diary;
    diary.GetDay(46093.0).fThoughts = "first";
    TDay &day = diary.GetDay(46094.0);
    day.fBreakfast = "Tea";
    day.fDinner = "Soup";
    day.fWeatherHumidity = 40;
    day.fHeartArrhythmiaSymbolAppearsAtMorning = true;
    day.fPicture = QByteArray("\xff\xd8\xff", 3);
    TTask &task = AddTask(day);
    task.fFromTime = 0.375;
    task.fTask = "Walk";
    return diary;
}

// The memory the system could give this test now (MemAvailable), in bytes.
qint64 availableMemory() {
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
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
        QByteArray bytes = test::WriteToBytes(diary);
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

    // A file that is no diary (its first bytes a text) is not blamed on a
    // newer Maplewick: no JSON, no output, the reason on stderr.
    void foreignFilesAreNotNewer_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("dump") << QStringList{"dump", "@file"};
        QTest::newRow("dump --classic") << QStringList{"dump", "@file", "--classic"};
        QTest::newRow("convert") << QStringList{"convert", "@file", "@out"};
    }
    void foreignFilesAreNotNewer() {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString file = dir.filePath("notes.Maplewick");
        const QString out = dir.filePath("out.Maplewick");
        QVERIFY(WriteFileBytes(file, "list of things to do\n"));
        args.replaceInStrings("@file", file).replaceInStrings("@out", out);
        const TToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains("not a Maplewick diary"), run.err.constData());
        QVERIFY2(!run.err.contains("newer"), run.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    // dump, then load, gives the bytes convert gives, for every stored
    // version and for Classic.
    void loadInvertsDump_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("classicDiary");
        for (int v = 1; v <= 10; ++v)
            QTest::addRow("version %d", v) << v << false;
        QTest::newRow("classic version 1") << 1 << true;
        QTest::newRow("classic version 2") << 2 << true;
    }
    void loadInvertsDump() {
        QFETCH(int, version);
        QFETCH(bool, classicDiary);
        QTemporaryDir dir;
        const QString in = dir.filePath("in.Maplewick");
        QVERIFY(WriteFileBytes(in, classicDiary ? test::ClassicDiaryFile(trickyClassicDiary(), version)
                                                : test::DiaryFile(trickyDiary(), version)));
        QStringList flag;
        if (classicDiary)
            flag << "--classic";
        const TToolRun dump = RunTool(QStringList{"dump", in} + flag);
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(WriteFileBytes(dir.filePath("dump.json"), dump.out));
        const TToolRun load =
            RunTool(QStringList{"load", dir.filePath("dump.json"), dir.filePath("loaded")} + flag);
        QVERIFY2(load.exitCode == 0, load.err.constData());
        QCOMPARE(RunTool(QStringList{"convert", in, dir.filePath("converted")} + flag).exitCode, 0);
        const QByteArray converted = FileBytes(dir.filePath("converted"));
        QVERIFY(!converted.isEmpty());
        const QByteArray loaded = FileBytes(dir.filePath("loaded"));
        qsizetype differs = 0;
        while (differs < loaded.size() && differs < converted.size() && loaded[differs] == converted[differs])
            ++differs;
        QVERIFY2(loaded == converted,
                 qPrintable(QStringLiteral("the files differ from byte %1 on").arg(differs)));
    }

    // The days a damaged file still gave are loaded: dump and load rescue them.
    void loadKeepsWhatADamagedFileGave() {
        QTemporaryDir dir;
        const QByteArray whole = test::DiaryFile(smallDiary(), 10);
        QVERIFY(WriteFileBytes(dir.filePath("cut.Maplewick"), whole.left(whole.size() - 5)));
        const TToolRun dump = RunTool({"dump", dir.filePath("cut.Maplewick")});
        QCOMPARE(dump.exitCode, 1);
        QVERIFY(WriteFileBytes(dir.filePath("dump.json"), dump.out));
        QCOMPARE(RunTool({"load", dir.filePath("dump.json"), dir.filePath("rescued")}).exitCode, 0);
        TDiary rescued;
        QVERIFY(ReadDiaryFile(dir.filePath("rescued"), rescued));
        // The second day as far as it was read.
        QCOMPARE(rescued.fDB.size(), size_t(2));
        QCOMPARE(rescued.fDB[0]->fThoughts, QString("first"));
        QCOMPARE(rescued.fDB[1]->fBreakfast, QString("Tea"));
    }

    void loadNamesThePlaceOfAnError_data() {
        QTest::addColumn<QByteArray>("replace");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<QString>("message");
        QTest::newRow("a time that is not a number")
            << QByteArray("\"fFromTime\":0.375") << QByteArray("\"fFromTime\":\"soon\"")
            << "fDB[1].fTasks[0].fFromTime: expected a number";
        QTest::newRow("a date that is not a number")
            << QByteArray("\"fDate\":46094,") << QByteArray("\"fDate\":\"2026-03-13\",")
            << "fDB[1].fDate: expected a number";
        const QString notADay =
            QStringLiteral("fDB[1].fDate: not a day of the calendar (0001-01-01 to 9999-12-31)");
        for (const char *date : {"\"NaN\"", "\"Infinity\"", "\"-Infinity\"", "2958466", "-693594", "1e300"})
            QTest::addRow("a date of %s", date)
                << QByteArray("\"fDate\":46094,") << QByteArray("\"fDate\":") + date + ',' << notADay;
        QTest::newRow("a missing field")
            << QByteArray("\"fBreakfast\":\"Tea\",") << QByteArray() << "fDB[1].fBreakfast: missing";
        QTest::newRow("a picture that does not decode")
            << QByteArray("\"fPicture\":\"/9j/\"") << QByteArray("\"fPicture\":\"not base64!\"")
            << "fDB[1].fPicture: not valid base64";
        QTest::newRow("a picture that is not text")
            << QByteArray("\"fPicture\":\"/9j/\"") << QByteArray("\"fPicture\":[]")
            << "fDB[1].fPicture: expected base64 text";
        QTest::newRow("a list entry without its fields")
            << QByteArray("{\"fID\":1,\"fFromTime\":0.375,\"fToTime\":0.00069444444444444447,"
                          "\"fTask\":\"Walk\",\"fNotes\":\"\"}")
            << QByteArray("{}") << "fDB[1].fTasks[0].fID: missing";
        QTest::newRow("an unknown field")
            << QByteArray("\"fDinner\":\"Soup\"") << QByteArray("\"fDinner\":\"Soup\",\"fDiner\":\"x\"")
            << "fDB[1].fDiner: unknown field";
        QTest::newRow("a field twice")
            << QByteArray("\"fDinner\":\"Soup\"") << QByteArray("\"fDinner\":\"Soup\",\"fDinner\":\"x\"")
            << "fDB[1].fDinner: given twice";
        QTest::newRow("an integer out of range")
            << QByteArray("\"fWeatherHumidity\":40") << QByteArray("\"fWeatherHumidity\":4000000000")
            << "fDB[1].fWeatherHumidity: expected a 32-bit integer";
        QTest::newRow("an ID with a fraction") << QByteArray("{\"fID\":1,") << QByteArray("{\"fID\":1.5,")
                                               << "fDB[1].fTasks[0].fID: expected a 64-bit integer";
        QTest::newRow("a flag that is a number")
            << QByteArray("\"fHeartArrhythmiaSymbolAppearsAtMorning\":true")
            << QByteArray("\"fHeartArrhythmiaSymbolAppearsAtMorning\":1")
            << "fDB[1].fHeartArrhythmiaSymbolAppearsAtMorning: expected true or false";
        QTest::newRow("a day that is not an object")
            << QByteArray("\"fDB\":[{") << QByteArray("\"fDB\":[7,{") << "fDB[0]: expected an object";
        QTest::newRow("days that are no list")
            << QByteArray("\"fDB\":[") << QByteArray("\"fDB\":{\"a\":[") << "fDB: expected an array";
        QTest::newRow("a text that is a number")
            << QByteArray("\"fCopyright\":\"") << QByteArray("\"fCopyright\":5,\"x\":\"")
            << "fCopyright: expected a string";
        QTest::newRow("cut short") << QByteArray("\"fDinner\":\"Soup\"") << QByteArray("\"fDinner\":\"Sou")
                                   << "line 1, column ";
        QTest::newRow("not an object") << QByteArray("{\"fileVersion\"") << QByteArray("[{\"fileVersion\"")
                                       << "the JSON: expected an object";
    }
    // A JSON that does not match fails with its place, exit 1 and no file.
    void loadNamesThePlaceOfAnError() {
        QFETCH(QByteArray, replace);
        QFETCH(QByteArray, with);
        QFETCH(QString, message);
        QTemporaryDir dir;
        WriteDiaryFile(dir.filePath("d.Maplewick"), smallDiary());
        QByteArray json = RunTool({"dump", dir.filePath("d.Maplewick")}).out;
        QCOMPARE(json.count(replace), 1);
        json.replace(replace, with);
        const QString name = dir.filePath("edited.json");
        QVERIFY(WriteFileBytes(name, json));
        const TToolRun run = RunTool({"load", name, dir.filePath("out.Maplewick")});
        QCOMPARE(run.exitCode, 1);
        const QString expected = QStringLiteral("maplewick-tool: ") + name + QStringLiteral(": ") + message;
        QVERIFY2(QString::fromUtf8(run.err).startsWith(expected), run.err.constData());
        QVERIFY(!QFile::exists(dir.filePath("out.Maplewick")));
    }

    // What an editor may make of a dump, and the ends of the calendar.
    void loadAcceptsEditedJson_data() {
        QTest::addColumn<QByteArray>("replace");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<double>("date"); // of the second day
        QTest::newRow("a byte-order mark") << QByteArray("{") << QByteArray("\xEF\xBB\xBF{") << 46094.0;
        QTest::newRow("the calendar's first day")
            << QByteArray("\"fDate\":46094,") << QByteArray("\"fDate\":-693593,") << -693593.0;
        QTest::newRow("the calendar's last day, at noon")
            << QByteArray("\"fDate\":46094,") << QByteArray("\"fDate\":2958465.5,") << 2958465.5;
    }
    void loadAcceptsEditedJson() {
        QFETCH(QByteArray, replace);
        QFETCH(QByteArray, with);
        QFETCH(double, date);
        QTemporaryDir dir;
        WriteDiaryFile(dir.filePath("d.Maplewick"), smallDiary());
        QByteArray json = RunTool({"dump", dir.filePath("d.Maplewick")}).out;
        const qsizetype at = json.indexOf(replace); // the first
        QVERIFY(at >= 0);
        json.replace(at, replace.size(), with);
        QVERIFY(WriteFileBytes(dir.filePath("edited.json"), json));
        const TToolRun run = RunTool({"load", dir.filePath("edited.json"), dir.filePath("out.Maplewick")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        TDiary loaded;
        QVERIFY(ReadDiaryFile(dir.filePath("out.Maplewick"), loaded));
        QCOMPARE(loaded.fDB.size(), size_t(2));
        QCOMPARE(loaded.fDB[1]->fDate, date);
        QCOMPARE(loaded.fDB[1]->fDinner, QString("Soup"));
    }

    // A text one UTF-16 unit longer than a String's length can say (2^31
    // bytes): refused with its place before a byte is written. It takes a
    // 1 GiB JSON file and about 4 GiB in the tool, so it runs only where the
    // machine has room for that.
    void loadRefusesATextTooLongForTheFile() {
        constexpr qint64 kUnits = kMaxTextUnits + 1;
        QTemporaryDir dir;
        if (availableMemory() < 12 * (qint64(1) << 30) ||
            QStorageInfo(dir.path()).bytesAvailable() < 6 * (qint64(1) << 30))
            QSKIP("needs 12 GiB of free memory and 6 GiB of free disk");
        WriteDiaryFile(dir.filePath("d.Maplewick"), smallDiary());
        const QByteArray dump = RunTool({"dump", dir.filePath("d.Maplewick")}).out;
        const qsizetype at = dump.indexOf("\"first\"");
        QVERIFY(at > 0);
        const QString json = dir.filePath("long.json");
        {
            QFile file(json);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(dump.left(at + 1)) == at + 1);
            const QByteArray block(1 << 20, 'x');
            for (qint64 written = 0; written < kUnits; written += block.size())
                QVERIFY(file.write(block) == block.size());
            QVERIFY(file.write(dump.mid(at + 6)) == dump.size() - at - 6);
        }
        QCOMPARE(QFileInfo(json).size(), dump.size() - 5 + kUnits);

        const QString out = dir.filePath("out.Maplewick");
        const TToolRun run = RunTool({"load", json, out}, {}, {}, 300000);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("maplewick-tool: %1: fDB[0].fThoughts: a text of %2 UTF-16 code units is too "
                                "long for a diary file (at most %3)\n")
                     .arg(out)
                     .arg(kUnits)
                     .arg(kMaxTextUnits));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(FolderEntries(dir.path()), QStringList({"d.Maplewick", "long.json"}));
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
        QTest::newRow("load without JSON")
            << QStringList{"load", "@dir/none.json", "@dir/out.Maplewick"} << 1;
        QTest::newRow("load usage") << QStringList{"load", "@dir/none.json"} << 2;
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

    // Each command's usage line is the help's line for it, so the two can not
    // tell a user different arguments.
    void usageLinesAreTheHelps_data() {
        QTest::addColumn<QString>("command");
        for (const char *command :
             {"dump", "convert", "load", "export-month", "export-health", "import-tasks", "export-days",
              "search", "merge", "conflicts", "encrypt", "decrypt", "passphrase"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void usageLinesAreTheHelps() {
        QFETCH(QString, command);
        const TToolRun run = RunTool({command});
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        const QString prefix = QStringLiteral("maplewick-tool: usage: ");
        QVERIFY2(err.startsWith(prefix + command + ' ') && err.count('\n') == 1, qPrintable(err));
        const QString synopsis = err.mid(prefix.size()).trimmed();
        const TToolRun help = RunTool({"--help"});
        QCOMPARE(help.exitCode, 0);
        const QStringList lines = QString::fromUtf8(help.out).split('\n');
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString &aLine) { return aLine.trimmed().startsWith(synopsis); }),
                 qPrintable(synopsis));
    }
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
