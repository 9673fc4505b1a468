// The tool is honest about its output: a command whose standard output cannot
// be written fails with a message; an output path that is a folder or a
// device is refused and left alone; a named pipe is streamed into and stays
// a pipe.

#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

struct stat statOf(const QString &aFileName) {
    struct stat info {};
    ::stat(QFile::encodeName(aFileName).constData(), &info);
    return info;
}

} // namespace

class TestToolOutput : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString path(const QString &aName) const { return fDir.filePath(aName); }

    // The commands that write an output file, OUT standing for its name.
    QList<std::pair<QString, QStringList>> outputCommands() const {
        const QString diary = path("in.Maplewick");
        return {
            {"convert", {"convert", diary, "OUT"}},
            {"convert --classic", {"convert", path("classic.Maplewick"), "OUT", "--classic"}},
            {"export-month", {"export-month", diary, "2025-03", "OUT"}},
            {"export-health", {"export-health", diary, "2025-03", "OUT"}},
            {"import-tasks", {"import-tasks", diary, path("tasks.csv"), "OUT"}},
            {"load", {"load", path("in.json"), "OUT"}},
            {"export-days", {"export-days", diary, "2025-03-01", "2025-03-31", "OUT", "--format", "html"}},
        };
    }

    // What a command writes to a regular file: what a pipe must carry too.
    QByteArray regularOutput(QStringList aArgs) {
        const QString out = path("regular.out");
        QFile::remove(out);
        const TToolRun run = RunTool(aArgs.replaceInStrings("OUT", out));
        if (run.exitCode != 0)
            return {};
        return FileBytes(out);
    }

    // Folder entries besides the inputs: stray temporary files show here.
    QStringList strayFiles() const {
        QStringList names =
            QDir(fDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const char *input : {"in.Maplewick", "classic.Maplewick", "tasks.csv", "in.json", "regular.out",
                                  "folder", "device", "pipe"})
            names.removeAll(QString::fromLatin1(input));
        return names;
    }

private slots:
    void initTestCase() {
        QVERIFY(fDir.isValid());
        TDiary diary;
        TDay &day = diary.GetDay(FromQDate(QDate(2025, 3, 7)));
        day.fTemperatureAtMorning = 36.6;
        day.fThoughts = QStringLiteral("spring");
        WriteDiaryFile(path("in.Maplewick"), diary);
        classic::TDiary classicDiary;
        classicDiary.GetDay(FromQDate(QDate(2025, 3, 7))).fTasks = QStringLiteral("garden");
        classic::WriteDiaryFile(path("classic.Maplewick"), classicDiary);
        QFile csv(path("tasks.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Task;Start;End;Note\r\nTrip;2025-03-07 22:00:00;2025-03-08 01:00:00;by train\r\n");
        QVERIFY(RunTool({"dump", path("in.Maplewick")}, {}, path("in.json")).exitCode == 0);
    }

    void cleanup() {
        for (const QString &name : strayFiles() + QStringList{"regular.out", "device", "pipe"})
            QFile::remove(path(name));
        QDir(path("folder")).removeRecursively();
    }

    void failedStandardOutputFails_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("dump") << QStringList{"dump", path("in.Maplewick")};
        QTest::newRow("dump --classic") << QStringList{"dump", path("classic.Maplewick"), "--classic"};
        QTest::newRow("import-tasks")
            << QStringList{"import-tasks", path("in.Maplewick"), path("tasks.csv"), path("out.Maplewick")};
        QTest::newRow("--help") << QStringList{"--help"};
    }
    // Each command succeeds with a working standard output, and fails once it
    // goes to a full disk (only standard output: stderr stays readable).
    void failedStandardOutputFails() {
        QFETCH(QStringList, args);
        const TToolRun good = RunTool(args);
        QCOMPARE(good.exitCode, 0);
        QVERIFY(!good.out.isEmpty());

        const TToolRun full = RunTool(args, {}, QStringLiteral("/dev/full"));
        QCOMPARE(full.exitCode, 1);
        QCOMPARE(full.err, QByteArray("maplewick-tool: standard output: No space left on device\n"));
    }

    void specialOutputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("device"); // else a folder
        for (const auto &[name, args] : outputCommands()) {
            QTest::newRow(qPrintable(name + " onto a folder")) << args << false;
            QTest::newRow(qPrintable(name + " onto a device")) << args << true;
        }
    }
    void specialOutputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(bool, device);
        QString target;
        if (device) {
            // A device node of our own (the full device), so that a fault
            // here can never replace the system's one; without the right to
            // make nodes the system's own is safe, as it cannot be replaced.
            target = path("device");
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
                if (::geteuid() == 0)
                    QSKIP("cannot make a device node to write onto");
                target = QStringLiteral("/dev/full");
            }
        } else {
            target = path("folder");
            QVERIFY(QDir().mkpath(target));
        }
        const struct stat before = statOf(target);

        const TToolRun run = RunTool(args.replaceInStrings("OUT", target));
        QCOMPARE(run.exitCode, 1);
        const QString expected = device ? "is a device, not a regular file" : "is a folder, not a file";
        QCOMPARE(QString::fromLocal8Bit(run.err),
                 "maplewick-tool: " + target + ": " + expected + "; it was left as it is\n");
        const struct stat after = statOf(target);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QVERIFY(strayFiles().isEmpty());
        if (!device)
            QVERIFY(QDir(target).isEmpty());
    }

    void namedPipeIsStreamedInto_data() {
        QTest::addColumn<QStringList>("args");
        for (const auto &[name, args] : outputCommands())
            QTest::newRow(qPrintable(name)) << args;
    }
    // A named pipe gets exactly the bytes a regular file would, and stays a pipe.
    void namedPipeIsStreamedInto() {
        QFETCH(QStringList, args);
        const QByteArray expected = regularOutput(args);
        QVERIFY(!expected.isEmpty());
        const QString pipe = path("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);

        QProcess reader;
        reader.start(QStringLiteral("cat"), {pipe});
        QVERIFY(reader.waitForStarted());
        const TToolRun run = RunTool(args.replaceInStrings("OUT", pipe));
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(reader.readAllStandardOutput(), expected);
        QVERIFY(S_ISFIFO(statOf(pipe).st_mode));
        QVERIFY(strayFiles().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestToolOutput)
#include "tst_tool_output.moc"
