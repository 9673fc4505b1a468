// maplewick-tool and encrypted diaries: every command reads one with the
// passphrase from a file or a descriptor, refuses it without one, and says
// the container's three messages in the window's words; encrypt, decrypt and
// passphrase; convert and load write encrypted output.

#include "crypto/EncryptedDiary.h"
#include "model/DiaryWriter.h"
#include "tests/crypto/EncryptedFixtures.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kPassphrase = QStringLiteral("Crème brûlée");

class TFolder {
public:
    QString Path(const QString &aName) const { return fDir.filePath(aName); }
    // A file holding aText (its passphrase line).
    QString Text(const QString &aName, const QByteArray &aText) const {
        WriteFileBytes(Path(aName), aText);
        return Path(aName);
    }

private:
    QTemporaryDir fDir;
};

// The plain diary aFileName is read back after decryption with aPassphrase.
QByteArray Decrypted(const QString &aFileName, const QString &aPassphrase) {
    TDiary diary;
    const TEncryptedRead read = ReadEncryptedDiaryFile(aFileName, TPassphrase::FromText(aPassphrase), diary);
    return read.Opened() ? WriteToBytes(diary)
                         : QByteArray("not opened: ") + read.Message(aFileName).toUtf8();
}

} // namespace

class TestToolCrypto : public QObject {
    Q_OBJECT

private slots:
    // Each command on an encrypted diary with its passphrase does what it
    // does on the same diary plain (a diary it writes is encrypted too);
    // without the passphrase it reads nothing, and with another one it
    // says that the passphrase is not right. No output file either way.
    void everyCommandReadsAnEncryptedDiary_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("writesDiary");
        QTest::addColumn<int>("failure");
        QTest::newRow("dump") << QStringList{"dump", "@in"} << false << 1;
        QTest::newRow("search") << QStringList{"search", "@in", "cafe"} << false << 2;
        QTest::newRow("convert") << QStringList{"convert", "@in", "@out"} << true << 1;
        QTest::newRow("export-month") << QStringList{"export-month", "@in", "2026-03", "@out"} << false << 1;
        QTest::newRow("export-health")
            << QStringList{"export-health", "@in", "2026-03", "@out"} << false << 1;
        QTest::newRow("export-days") << QStringList{"export-days", "@in",      "2026-03-01", "2026-03-31",
                                                    "@out",        "--format", "html"}
                                     << false << 1;
        QTest::newRow("import-tasks") << QStringList{"import-tasks", "@in", "@csv", "@out"} << true << 1;
        QTest::newRow("merge") << QStringList{"merge", "@in", "@in", "@in", "@out"} << true << 2;
    }
    void everyCommandReadsAnEncryptedDiary() {
        QFETCH(QStringList, args);
        QFETCH(bool, writesDiary);
        QFETCH(int, failure);
        const TFolder folder;
        const TDiary diary = SmallDiary(8);
        WriteDiaryFile(folder.Path("plain.Maplewick"), diary);
        WriteEncryptedDiaryFile(folder.Path("secret.Maplewick"), CheapKey(kPassphrase), diary);
        folder.Text("tasks.csv", "Walk;2026-03-02 08:00;2026-03-02 09:00;park\n");
        const auto run = [&](const QString &aIn, const QString &aOut, const QStringList &aMore) {
            QStringList line = args;
            line.replaceInStrings("@in", folder.Path(aIn))
                .replaceInStrings("@out", folder.Path(aOut))
                .replaceInStrings("@csv", folder.Path("tasks.csv"));
            return RunTool(line + aMore, QStringLiteral("C"));
        };
        const TToolRun plain = run("plain.Maplewick", "plain.out", {});
        QVERIFY2(plain.exitCode == 0, plain.err.constData());

        const QString right = folder.Text("right", kPassphrase.toUtf8() + "\n");
        const TToolRun opened = run("secret.Maplewick", "secret.out", {"--passphrase-file", right});
        QCOMPARE(opened.err, plain.err);
        QCOMPARE(opened.exitCode, 0);
        QCOMPARE(opened.out, plain.out);
        if (writesDiary) {
            QVERIFY(IsEncryptedDiaryFile(folder.Path("secret.out")));
            QCOMPARE(Decrypted(folder.Path("secret.out"), kPassphrase), FileBytes(folder.Path("plain.out")));
        } else if (QFile::exists(folder.Path("plain.out"))) {
            QCOMPARE(FileBytes(folder.Path("secret.out")), FileBytes(folder.Path("plain.out")));
        }

        const TToolRun without = run("secret.Maplewick", "none.out", {});
        QCOMPARE(without.exitCode, failure);
        QCOMPARE(without.out, QByteArray());
        QCOMPARE(QString::fromUtf8(without.err),
                 QStringLiteral("maplewick-tool: %1: %2\n")
                     .arg(folder.Path("secret.Maplewick"), kEncryptedDiaryReason));
        const TToolRun wrong = run("secret.Maplewick", "wrong.out",
                                   {"--passphrase-file", folder.Text("wrong", "creme brulee\n")});
        QCOMPARE(wrong.exitCode, failure);
        QCOMPARE(wrong.out, QByteArray());
        QCOMPARE(wrong.err, "maplewick-tool: " + kWrongPassphraseText.toUtf8() + "\n");
        QVERIFY(!QFile::exists(folder.Path("none.out")));
        QVERIFY(!QFile::exists(folder.Path("wrong.out")));
    }

    // A damaged encrypted diary: dump shows the days before the damaged
    // chunk and says where it is, never blaming the passphrase; a damaged
    // header leaves nothing to show. A file that is no encrypted diary is
    // named so by decrypt and passphrase.
    void theThreeMessages_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("damage"); // 0: a chunk, 1: the header, 2: a plain diary
        QTest::addColumn<QString>("message");
        QTest::newRow("dump, a chunk damaged") << "dump" << 0 << "File @in is damaged at byte 3299";
        QTest::newRow("dump, the header damaged") << "dump" << 1 << "File @in is damaged at byte 0";
        QTest::newRow("decrypt, a chunk damaged") << "decrypt" << 0 << "File @in is damaged at byte 3299";
        QTest::newRow("decrypt, a plain diary") << "decrypt" << 2 << "File @in is not an encrypted diary";
        QTest::newRow("passphrase, the header damaged")
            << "passphrase" << 1 << "File @in is damaged at byte 0";
        QTest::newRow("passphrase, a plain diary")
            << "passphrase" << 2 << "File @in is not an encrypted diary";
    }
    void theThreeMessages() {
        QFETCH(QString, command);
        QFETCH(int, damage);
        QFETCH(QString, message);
        const TFolder folder;
        const QString in = folder.Path("in.Maplewick");
        const TDiary diary = SmallDiary(20);
        QByteArray bytes = damage == 2 ? WriteToBytes(diary) : EncryptToBytes(diary, CheapKey(kPassphrase));
        if (damage == 0)
            bytes[ChunkOffset(3) + 5] = static_cast<char>(bytes[ChunkOffset(3) + 5] ^ 0x20);
        if (damage == 1)
            bytes[kSaltOffset] = static_cast<char>(bytes[kSaltOffset] ^ 0x01);
        QVERIFY(WriteFileBytes(in, bytes));
        QStringList args{command, in};
        if (command != "passphrase")
            args << folder.Path("out.Maplewick");
        if (command == "dump")
            args.removeLast();
        args << "--passphrase-file" << folder.Text("p", kPassphrase.toUtf8());
        if (command == "passphrase")
            args << "--new-passphrase-file" << folder.Text("q", "new\n");
        const TToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromUtf8(run.err), "maplewick-tool: " + message.replace("@in", in) + "\n");
        QVERIFY(!run.err.contains("passphrase"));
        QCOMPARE(FileBytes(in), bytes);
        QVERIFY(!QFile::exists(folder.Path("out.Maplewick")));
        if (command == "dump" && damage == 0) {
            // The days of the first three chunks are there to rescue.
            QVERIFY(run.out.contains("\"error\":\"" + message.toUtf8() + "\""));
            QVERIFY2(run.out.contains("day 3 Caf"), run.out.left(3000).constData());
            QVERIFY(!run.out.contains("day 19 Caf"));
        } else {
            QCOMPARE(run.out, QByteArray());
        }
    }

    // Plain to encrypted to plain gives the same bytes, the passphrase
    // given through a descriptor and a file (a CR LF line end and a second
    // line are not part of it; its decomposed spelling opens the composed).
    void encryptThenDecryptIsByteIdentical() {
        const TFolder folder;
        const QString plain = folder.Path("plain.Maplewick");
        WriteDiaryFile(plain, SmallDiary(30));
        const TToolRun encrypt =
            RunToolWithInput({"encrypt", plain, folder.Path("secret.Maplewick"), "--passphrase-fd", "0"},
                             kPassphrase.toUtf8() + "\n");
        QVERIFY2(encrypt.exitCode == 0, encrypt.err.constData());
        const QByteArray secret = FileBytes(folder.Path("secret.Maplewick"));
        QVERIFY(!secret.contains(QStringLiteral("day 3").toUtf8()));
        QCOMPARE(qFromLittleEndian<quint64>(secret.constData() + kMemLimitOffset),
                 DefaultKdfLimits().memLimit);
        const QString decomposed = folder.Text(
            "p", kPassphrase.normalized(QString::NormalizationForm_D).toUtf8() + "\r\nsecond line\n");
        const TToolRun decrypt = RunTool({"decrypt", folder.Path("secret.Maplewick"),
                                          folder.Path("back.Maplewick"), "--passphrase-file", decomposed});
        QVERIFY2(decrypt.exitCode == 0, decrypt.err.constData());
        QCOMPARE(FileBytes(folder.Path("back.Maplewick")), FileBytes(plain));
    }

    // convert and load write encrypted output when asked, with the
    // passphrase given; --encrypt without one writes nothing.
    void convertAndLoadEncrypt() {
        const TFolder folder;
        const QString plain = folder.Path("plain.Maplewick");
        WriteDiaryFile(plain, SmallDiary(5));
        const QString phrase = folder.Text("p", kPassphrase.toUtf8() + "\n");
        const TToolRun convert =
            RunTool({"convert", plain, folder.Path("c.Maplewick"), "--encrypt", "--passphrase-file", phrase});
        QVERIFY2(convert.exitCode == 0, convert.err.constData());
        QCOMPARE(Decrypted(folder.Path("c.Maplewick"), kPassphrase), FileBytes(plain));
        const TToolRun dump = RunTool({"dump", plain});
        QVERIFY(WriteFileBytes(folder.Path("d.json"), dump.out));
        const TToolRun load = RunTool({"load", folder.Path("d.json"), folder.Path("l.Maplewick"), "--encrypt",
                                       "--passphrase-file", phrase});
        QVERIFY2(load.exitCode == 0, load.err.constData());
        QCOMPARE(Decrypted(folder.Path("l.Maplewick"), kPassphrase), FileBytes(plain));

        const TToolRun without = RunTool({"convert", plain, folder.Path("n.Maplewick"), "--encrypt"});
        QCOMPARE(without.exitCode, 1);
        QVERIFY2(without.err.contains("--encrypt needs --passphrase-file"), without.err.constData());
        QVERIFY(!QFile::exists(folder.Path("n.Maplewick")));
    }

    // passphrase: a wrong old passphrase changes nothing; the right one
    // gives the file the new passphrase, the body's bytes as they were.
    void passphraseChange() {
        const TFolder folder;
        const QString file = folder.Path("D.Maplewick");
        const TDiary diary = SmallDiary(10);
        WriteEncryptedDiaryFile(file, CheapKey(kPassphrase), diary);
        const QByteArray before = FileBytes(file);
        const QString right = folder.Text("old", kPassphrase.toUtf8() + "\n");
        const QString fresh = folder.Text("new", "a new passphrase\n");

        const TToolRun wrong =
            RunTool({"passphrase", file, "--passphrase-file", fresh, "--new-passphrase-file", right});
        QCOMPARE(wrong.exitCode, 1);
        QCOMPARE(wrong.err, "maplewick-tool: " + kWrongPassphraseText.toUtf8() + "\n");
        QCOMPARE(FileBytes(file), before);

        const TToolRun changed = RunToolWithInput(
            {"passphrase", file, "--passphrase-file", right, "--new-passphrase-fd", "0"}, "a new passphrase");
        QVERIFY2(changed.exitCode == 0, changed.err.constData());
        QCOMPARE(FileBytes(file).mid(kHeaderBytes), before.mid(kHeaderBytes));
        QCOMPARE(Decrypted(file, QStringLiteral("a new passphrase")), WriteToBytes(diary));
        TDiary read;
        QCOMPARE(ReadEncryptedDiaryFile(file, TPassphrase::FromText(kPassphrase), read).status,
                 TEncryptedReadStatus::kWrongPassphrase);
        QCOMPARE(FolderEntries(folder.Path(".")).filter("D.Maplewick"), QStringList{"D.Maplewick"});
    }

    // Options that can not be right are usage errors, before anything is
    // read or written.
    void optionsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("a passphrase file that is not there")
            << QStringList{"dump", "@in", "--passphrase-file", "@missing"}
            << "@missing: No such file or directory";
        QTest::newRow("no descriptor number") << QStringList{"dump", "@in", "--passphrase-fd", "x"}
                                              << "--passphrase-fd needs a file descriptor number, not 'x'";
        QTest::newRow("a closed descriptor")
            << QStringList{"dump", "@in", "--passphrase-fd", "9"} << "file descriptor 9: Bad file descriptor";
        QTest::newRow("no value") << QStringList{"dump", "@in", "--passphrase-file"}
                                  << "--passphrase-file needs a value";
        QTest::newRow("both forms")
            << QStringList{"dump", "@in", "--passphrase-file", "@p", "--passphrase-fd", "0"}
            << "--passphrase-file and --passphrase-fd can not be given together";
        QTest::newRow("--encrypt for a command that writes no diary")
            << QStringList{"dump", "@in", "--encrypt"} << "dump writes no diary: --encrypt is not for it";
        QTest::newRow("a new passphrase for another command")
            << QStringList{"convert", "@in", "@out", "--new-passphrase-file", "@p"}
            << "a new passphrase is only for the passphrase command";
        QTest::newRow("encrypt without a passphrase")
            << QStringList{"encrypt", "@in", "@out"}
            << "usage: encrypt IN OUT --passphrase-file FILE | --passphrase-fd N";
    }
    void optionsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const TFolder folder;
        WriteDiaryFile(folder.Path("in.Maplewick"), SmallDiary(1));
        const QString p = folder.Text("p", "x\n");
        const auto fill = [&](QString aText) {
            return aText.replace("@in", folder.Path("in.Maplewick"))
                .replace("@out", folder.Path("out.Maplewick"))
                .replace("@missing", folder.Path("missing"))
                .replace("@p", p);
        };
        for (QString &arg : args)
            arg = fill(arg);
        const TToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromUtf8(run.err), "maplewick-tool: " + fill(error) + "\n");
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFile::exists(folder.Path("out.Maplewick")));
    }
};

QTEST_GUILESS_MAIN(TestToolCrypto)
#include "tst_tool_crypto.moc"
