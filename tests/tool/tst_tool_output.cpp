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
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <dirent.h>
#include <fcntl.h>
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

// The names in aFolder as bytes (Qt lists no name that is not UTF-8) that
// mark a fault: a temporary file left behind, or a file named with U+FFFD.
QList<QByteArray> strayNativeNames(const QString &aFolder) {
    QList<QByteArray> stray;
    DIR *folder = ::opendir(QFile::encodeName(aFolder).constData());
    if (!folder)
        return {"the folder can not be read"};
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name.endsWith(".saving") || name.contains("\xEF\xBF\xBD"))
            stray << name;
    }
    ::closedir(folder);
    return stray;
}

// A file's contents read by the bytes of its name.
QByteArray rawFileBytes(const QString &aFileName) {
    const int handle = ::open(NativeFileName(aFileName).constData(), O_RDONLY | O_CLOEXEC);
    QFile file;
    if (handle < 0 || !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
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

    // aName with a byte before it that is not UTF-8, in the test's folder;
    // removed by cleanup (Qt can not remove it).
    QString oddName(const QString &aName) {
        const QString name = path(FileNameFromNative("\xfc") + aName);
        fOddNames << name;
        return name;
    }
    QStringList fOddNames;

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
        for (const QString &name : std::exchange(fOddNames, {}))
            ::unlink(NativeFileName(name).constData());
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

    void namesThatAreNotUtf8_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("oddInputs"); // else only OUT's name is odd
        for (const auto &[name, args] : outputCommands()) {
            QTest::newRow(qPrintable(name + " to an odd name")) << args << false;
            QTest::newRow(qPrintable(name + " from odd names")) << args << true;
        }
    }
    // Every file named by bytes that are not UTF-8 ("\xfc", a Latin-1 "ü"):
    // the inputs are read, and OUT is written under exactly that name with
    // what a plain name gets; nothing is written under the name's spelling
    // with U+FFFD.
    void namesThatAreNotUtf8() {
        QFETCH(QStringList, args);
        QFETCH(bool, oddInputs);
        const QByteArray expected = regularOutput(args);
        QVERIFY(!expected.isEmpty());
        QStringList oddArgs;
        for (const QString &arg : args) {
            if (arg == QLatin1String("OUT")) {
                oddArgs << oddName("out");
            } else if (oddInputs && arg.startsWith(fDir.path())) {
                oddArgs << oddName(QFileInfo(arg).fileName());
                QVERIFY(::link(QFile::encodeName(arg).constData(),
                               NativeFileName(oddArgs.back()).constData()) == 0);
            } else {
                oddArgs << arg;
            }
        }
        const TToolRun run = RunToolByBytes(oddArgs);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(rawFileBytes(oddName("out")), expected);
        QCOMPARE(strayNativeNames(fDir.path()), QList<QByteArray>());
    }

    // An odd name is replaced as any other: its mode kept, a symbolic link
    // written through to its target and left a link.
    void namesThatAreNotUtf8AreReplaced() {
        const QByteArray expected = regularOutput({"convert", path("in.Maplewick"), "OUT"});
        const QString out = oddName("out");
        const QByteArray outBytes = NativeFileName(out);
        QVERIFY(::close(::open(outBytes.constData(), O_CREAT | O_WRONLY, 0604)) == 0);
        QVERIFY(::chmod(outBytes.constData(), 0604) == 0);
        const QString link = oddName("link");
        QVERIFY(::symlink(outBytes.mid(outBytes.lastIndexOf('/') + 1).constData(),
                          NativeFileName(link).constData()) == 0);
        const TToolRun run = RunToolByBytes({"convert", path("in.Maplewick"), link});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(rawFileBytes(out), expected);
        struct stat info {};
        QVERIFY(::stat(outBytes.constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0604));
        QVERIFY(::lstat(NativeFileName(link).constData(), &info) == 0 && S_ISLNK(info.st_mode));
        QCOMPARE(strayNativeNames(fDir.path()), QList<QByteArray>());
    }

    void namesThatAreNotUtf8AreRead_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("dump") << QStringList{"dump", path("in.Maplewick")};
        QTest::newRow("dump --classic") << QStringList{"dump", path("classic.Maplewick"), "--classic"};
        QTest::newRow("search") << QStringList{"search", path("in.Maplewick"), "spring"};
    }
    // What the commands print for a file of an odd name is what they print
    // for the same file under a plain one.
    void namesThatAreNotUtf8AreRead() {
        QFETCH(QStringList, args);
        const TToolRun plain = RunTool(args);
        QCOMPARE(plain.exitCode, 0);
        const QString odd = oddName(QFileInfo(args[1]).fileName());
        QVERIFY(::link(QFile::encodeName(args[1]).constData(), NativeFileName(odd).constData()) == 0);
        args[1] = odd;
        const TToolRun run = RunToolByBytes(args);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, plain.out);
    }

    // The messages name the file by its bytes; a Markdown export, whose text
    // names its picture folder, wants a name in UTF-8 and writes nothing.
    void namesThatAreNotUtf8InMessages_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // %1: the odd name
        QTest::newRow("a missing file")
            << QStringList{"convert", "ODD", path("out.Maplewick")} << "%1: No such file or directory";
        QTest::newRow("a Markdown export")
            << QStringList{"export-days", path("in.Maplewick"), "2025-03-01", "2025-03-31",
                           "ODD",         "--format",           "md"}
            << "%1: a Markdown export needs a name in UTF-8, for the folder of its pictures that it names; "
               "nothing was written";
    }
    void namesThatAreNotUtf8InMessages() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString odd = oddName("odd");
        const TToolRun run = RunToolByBytes(args.replaceInStrings("ODD", odd));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "maplewick-tool: " + NativeFileName(message.arg(odd)) + "\n");
        QCOMPARE(strayNativeNames(fDir.path()), QList<QByteArray>());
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
