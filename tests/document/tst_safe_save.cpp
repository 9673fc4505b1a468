// The save of a diary with its dated backup, on real files: what the folder
// holds after a save, a failed save and a save killed at a random moment.

#include "crypto/EncryptedDiary.h"
#include "document/SafeSave.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tests/app/main/CrashDiaries.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kDiary = QStringLiteral("Diary.Maplewick");
const QString kTodaysBackup = QStringLiteral("2026-03-12--Diary.Maplewick");
const QString kExpiredBackup = QStringLiteral("2026-03-07--Diary.Maplewick");
const QString kRecentBackup = QStringLiteral("2026-03-08--Diary.Maplewick");

struct stat statusOf(const QString &aFileName) {
    struct stat status {};
    if (::lstat(QFile::encodeName(aFileName).constData(), &status) != 0)
        qWarning("no status of %s", qPrintable(aFileName));
    return status;
}

// A group the file does not have yet, for the test that the group is kept.
gid_t otherGroup(gid_t aGroup) {
    for (gid_t candidate : {gid_t(65534), gid_t(100), gid_t(1)}) {
        if (candidate != aGroup && ::getgrgid(candidate))
            return candidate;
    }
    return aGroup;
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    void init();

    void replacesTheDiaryAndKeepsItsBackup_data();
    void replacesTheDiaryAndKeepsItsBackup();
    void missingDiaryKeepsTodaysBackup();
    void encryptedSaveLeavesNoPlainBytes_data();
    void encryptedSaveLeavesNoPlainBytes();
    void failedWriteChangesNothing();
    void diaryReplacedByFolder();
    void keepsModeOwnerAndGroup_data();
    void keepsModeOwnerAndGroup();
    void symlinkedDiaryIsWrittenThrough();
    void killedAtRandomMomentsLosesNothing();
    void killedInTheBackupCopyLeavesOnlyItsHiddenNames();
    void backupThatCannotBeMadeAsks_data();
    void backupThatCannotBeMadeAsks();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }
    void save(const TDiary &aDiary, bool aLinks = true, const QString &aName = kDiary);

    std::unique_ptr<QTemporaryDir> fDir;
    QByteArray fOld;
    QByteArray fNew;
};

void TestSafeSave::init() {
    fDir = std::make_unique<QTemporaryDir>();
    QVERIFY(fDir->isValid());
    fOld = test::WriteToBytes(CrashDiary('o', 3));
    fNew = test::WriteToBytes(CrashDiary('n', 4));
}

void TestSafeSave::save(const TDiary &aDiary, bool aLinks, const QString &aName) {
    TEnvironment environment = CrashClock();
    if (!aLinks)
        environment.hardLink = [](const QString &, const QString &) { return false; };
    QVERIFY(WriteDiaryWithBackup(path(aName), aDiary, 5, environment, [](const TBackupFailure &) {
        qWarning("the backup could not be made");
        return false;
    }));
}

void TestSafeSave::replacesTheDiaryAndKeepsItsBackup_data() {
    QTest::addColumn<bool>("links");
    QTest::newRow("backup as hard link") << true;
    QTest::newRow("backup as copy") << false;
}

void TestSafeSave::replacesTheDiaryAndKeepsItsBackup() {
    QFETCH(bool, links);
    QVERIFY(WriteFileBytes(path(kDiary), fOld));
    QVERIFY(WriteFileBytes(path(kTodaysBackup), "an earlier save of today"));
    QVERIFY(WriteFileBytes(path(kExpiredBackup), "five days old"));
    QVERIFY(WriteFileBytes(path(kRecentBackup), "four days old"));

    save(CrashDiary('n', 4), links);

    QCOMPARE(FileBytes(path(kDiary)), fNew);
    QCOMPARE(FileBytes(path(kTodaysBackup)), fOld);
    QCOMPARE(FileBytes(path(kRecentBackup)), QByteArray("four days old"));
    QCOMPARE(FolderEntries(fDir->path()), QStringList({kRecentBackup, kTodaysBackup, kDiary}));
}

void TestSafeSave::missingDiaryKeepsTodaysBackup() {
    // The diary moved away while the window had it open, or a first save
    // into a folder that holds backups of that name.
    QVERIFY(WriteFileBytes(path(kTodaysBackup), fOld));
    QVERIFY(WriteFileBytes(path(kExpiredBackup), "five days old"));

    save(CrashDiary('n', 4));

    QCOMPARE(FileBytes(path(kDiary)), fNew);
    QCOMPARE(FileBytes(path(kTodaysBackup)), fOld);
    QCOMPARE(FolderEntries(fDir->path()), QStringList({kTodaysBackup, kDiary}));
}

void TestSafeSave::encryptedSaveLeavesNoPlainBytes_data() {
    QTest::addColumn<bool>("links");
    QTest::newRow("backup as hard link") << true;
    QTest::newRow("backup as copy") << false;
}

// An encrypted diary saved over its previous version: the diary and today's
// backup (its previous file, linked or copied) hold no byte of a known
// sentence, and each opens with the key to its own diary.
void TestSafeSave::encryptedSaveLeavesNoPlainBytes() {
    QFETCH(bool, links);
    const QString sentence = QStringLiteral("the key is under the third stone");
    const TDiaryKey key = TDiaryKey::Create(TPassphrase::FromText(QStringLiteral("p")), MinimumKdfLimits());
    TDiary before = CrashDiary('o', 3);
    before.fDB[0]->fThoughts = sentence;
    TDiary after = CrashDiary('n', 4);
    after.fDB[1]->fThoughts = sentence + QStringLiteral(", again");
    QVERIFY(WriteDiaryWithBackup(
        path(kDiary), before, 5, CrashClock(), [](const TBackupFailure &) { return false; }, &key));
    TEnvironment environment = CrashClock();
    if (!links)
        environment.hardLink = [](const QString &, const QString &) { return false; };
    QVERIFY(WriteDiaryWithBackup(
        path(kDiary), after, 5, environment, [](const TBackupFailure &) { return false; }, &key));

    const auto utf16 = [](const QString &aText) {
        return QByteArray(reinterpret_cast<const char *>(aText.utf16()), aText.size() * 2);
    };
    for (const QString &name : {kDiary, kTodaysBackup}) {
        const QByteArray bytes = FileBytes(path(name));
        for (const QByteArray &plain :
             {utf16(sentence), sentence.toUtf8(), utf16(QString(8, u'n')), utf16(QString(8, u'o'))})
            QVERIFY2(!bytes.contains(plain), qPrintable(name));
    }
    TDiary read;
    QVERIFY(ReadEncryptedDiaryFile(path(kDiary), key, read).Opened());
    QCOMPARE(test::WriteToBytes(read), test::WriteToBytes(after));
    TDiary backup;
    QVERIFY(ReadEncryptedDiaryFile(path(kTodaysBackup), key, backup).Opened());
    QCOMPARE(test::WriteToBytes(backup), test::WriteToBytes(before));
    QCOMPARE(FolderEntries(fDir->path()), QStringList({kTodaysBackup, kDiary}));
}

void TestSafeSave::failedWriteChangesNothing() {
    QVERIFY(WriteFileBytes(path(kDiary), fOld));
    QVERIFY(WriteFileBytes(path(kTodaysBackup), "an earlier save of today"));
    QVERIFY(WriteFileBytes(path(kExpiredBackup), "five days old"));
    const QStringList before = FolderEntries(fDir->path());
    {
        const TFileSizeLimit full(fNew.size() / 2);
        QVERIFY(full.Active());
        QVERIFY_THROWS_EXCEPTION(TFileError, save(CrashDiary('n', 4)));
    }
    QCOMPARE(FileBytes(path(kDiary)), fOld);
    QCOMPARE(FileBytes(path(kTodaysBackup)), QByteArray("an earlier save of today"));
    QCOMPARE(FileBytes(path(kExpiredBackup)), QByteArray("five days old"));
    QCOMPARE(FolderEntries(fDir->path()), before);
}

void TestSafeSave::diaryReplacedByFolder() {
    QVERIFY(QDir(fDir->path()).mkdir(kDiary));
    QVERIFY(WriteFileBytes(path(kDiary + "/inside"), "kept"));
    QVERIFY_THROWS_EXCEPTION(TFileError, save(CrashDiary('n', 4)));
    QCOMPARE(FileBytes(path(kDiary + "/inside")), QByteArray("kept"));
    QCOMPARE(FolderEntries(fDir->path()), QStringList{kDiary});
}

void TestSafeSave::keepsModeOwnerAndGroup_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    QTest::newRow("shared with the group") << 0640;
    QTest::newRow("read-only for the others") << 0604;
}

void TestSafeSave::keepsModeOwnerAndGroup() {
    QFETCH(int, mode);
    QVERIFY(WriteFileBytes(path(kDiary), fOld));
    const QByteArray name = QFile::encodeName(path(kDiary));
    const gid_t group = otherGroup(statusOf(path(kDiary)).st_gid);
    // Only the groups the user belongs to can be given (root: any).
    const bool groupChanged = ::chown(name.constData(), static_cast<uid_t>(-1), group) == 0;
    QVERIFY(::chmod(name.constData(), static_cast<mode_t>(mode)) == 0);
    const struct stat before = statusOf(path(kDiary));

    save(CrashDiary('n', 4));
    const struct stat after = statusOf(path(kDiary));
    QCOMPARE(FileBytes(path(kDiary)), fNew);
    QVERIFY(after.st_ino != before.st_ino); // a new file took the name
    QCOMPARE(after.st_mode & 07777, static_cast<mode_t>(mode));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (!groupChanged)
        qInfo("the user may not change groups: the group kept is the user's own");
}

void TestSafeSave::symlinkedDiaryIsWrittenThrough() {
    QVERIFY(QDir(fDir->path()).mkpath("real"));
    QVERIFY(QDir(fDir->path()).mkpath("links"));
    QVERIFY(WriteFileBytes(path("real/" + kDiary), fOld));
    QVERIFY(::symlink(("../real/" + kDiary).toUtf8().constData(),
                      QFile::encodeName(path("links/" + kDiary))) == 0);

    save(CrashDiary('n', 4), true, "links/" + kDiary);

    QVERIFY(S_ISLNK(statusOf(path("links/" + kDiary)).st_mode));
    QCOMPARE(QFile::symLinkTarget(path("links/" + kDiary)),
             QFileInfo(path("real/" + kDiary)).absoluteFilePath());
    QCOMPARE(FileBytes(path("real/" + kDiary)), fNew);
    QCOMPARE(FileBytes(path("real/" + kTodaysBackup)), fOld);
    QCOMPARE(FolderEntries(path("links")), QStringList{kDiary});
    QCOMPARE(FolderEntries(path("real")), QStringList({kTodaysBackup, kDiary}));
}

void TestSafeSave::killedAtRandomMomentsLosesNothing() {
    // A child saves two large diaries over one another and is killed at
    // random moments spread over about two saves. After each kill the
    // diary's name holds one of them whole, and so does today's backup.
    const QByteArray variants[] = {test::WriteToBytes(CrashDiary('A')), test::WriteToBytes(CrashDiary('B'))};
    QVERIFY(WriteFileBytes(path(kDiary), variants[0]));
    QElapsedTimer timer;
    timer.start();
    save(CrashDiary('A'));
    const qint64 saveMs = std::max<qint64>(timer.elapsed(), 5);
    QVERIFY(QFile::remove(path(kTodaysBackup)));

    // A kill may leave the hidden names of the two renames; the next save
    // replaces them.
    const QStringList allowed = {"." + kTodaysBackup + ".new", "." + kDiary + ".saving", kTodaysBackup,
                                 kDiary};
    const auto isVariant = [&](const QByteArray &aBytes) {
        return aBytes == variants[0] || aBytes == variants[1];
    };
    constexpr int kKills = 40;
    int killedAfterASave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {QStringLiteral("save"), path(kDiary)});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        QThread::usleep(QRandomGenerator::global()->bounded(quint32(saveMs * 2500)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QVERIFY2(isVariant(FileBytes(path(kDiary))), qPrintable(QStringLiteral("kill %1").arg(kill)));
        if (QFile::exists(path(kTodaysBackup))) {
            ++killedAfterASave;
            QVERIFY2(isVariant(FileBytes(path(kTodaysBackup))),
                     qPrintable(QStringLiteral("kill %1").arg(kill)));
        }
        for (const QString &entry : FolderEntries(fDir->path()))
            QVERIFY2(allowed.contains(entry), qPrintable(entry));
    }
    QVERIFY(killedAfterASave > 0);

    // The next save after a crash keeps the history: today's backup holds
    // the diary as the crash left it, and nothing else stays behind.
    const QByteArray leftByTheCrash = FileBytes(path(kDiary));
    save(CrashDiary('n', 4));
    QCOMPARE(FileBytes(path(kDiary)), fNew);
    QCOMPARE(FileBytes(path(kTodaysBackup)), leftByTheCrash);
    QCOMPARE(FolderEntries(fDir->path()), QStringList({kTodaysBackup, kDiary}));
}

void TestSafeSave::killedInTheBackupCopyLeavesOnlyItsHiddenNames() {
    // Without hard links the backup is a copy. The child's file-size limit
    // lets the small new diary through and kills it (SIGXFSZ) in the middle
    // of copying the large previous one.
    const QByteArray previous = test::WriteToBytes(CrashDiary('o'));
    QVERIFY(WriteFileBytes(path(kDiary), previous));
    const qint64 limit = previous.size() / 2;
    QVERIFY(fNew.size() < limit);
    QProcess child;
    child.start(QStringLiteral(CRASH_CHILD),
                {QStringLiteral("save-until-killed-by-size"), path(kDiary), QString::number(limit)});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(FileBytes(path(kDiary)), previous);
    const QStringList allowed = {"." + kTodaysBackup + ".new", "." + kDiary + ".saving", kDiary};
    const QStringList left = FolderEntries(fDir->path());
    for (const QString &entry : left)
        QVERIFY2(allowed.contains(entry), qPrintable(entry));
    QVERIFY2(left.contains("." + kTodaysBackup + ".new"), "killed before its copy");

    save(CrashDiary('n', 4), false);
    QCOMPARE(FileBytes(path(kDiary)), fNew);
    QCOMPARE(FileBytes(path(kTodaysBackup)), previous);
    QCOMPARE(FolderEntries(fDir->path()), QStringList({kTodaysBackup, kDiary}));
}

void TestSafeSave::backupThatCannotBeMadeAsks_data() {
    QTest::addColumn<bool>("saveWithoutBackup");
    QTest::newRow("cancelled") << false;
    QTest::newRow("saved without the backup") << true;
}

void TestSafeSave::backupThatCannotBeMadeAsks() {
    QFETCH(bool, saveWithoutBackup);
    QVERIFY(WriteFileBytes(path(kDiary), fOld));
    QVERIFY(WriteFileBytes(path(kTodaysBackup), "an earlier save of today"));
    QVERIFY(WriteFileBytes(path(kExpiredBackup), "five days old"));
    const QStringList before = FolderEntries(fDir->path());

    // No hard links, and the disk fills up during the copy.
    TEnvironment environment = CrashClock();
    environment.hardLink = [](const QString &, const QString &) { return false; };
    environment.copy = [](const QString &, const QString &aCopy) {
        return WriteFileBytes(aCopy, "the first part") ? ENOSPC : EIO;
    };
    QList<int> asked;
    bool noRoom = false;
    bool askedBeforeReplacing = false;
    const auto ask = [&](const TBackupFailure &aFailure) -> bool {
        asked << aFailure.copyError;
        noRoom = aFailure.NoRoom();
        askedBeforeReplacing = FileBytes(path(kDiary)) == fOld;
        return saveWithoutBackup;
    };
    const bool saved = WriteDiaryWithBackup(path(kDiary), CrashDiary('n', 4), 5, environment, ask);

    QCOMPARE(asked, QList<int>{ENOSPC});
    QVERIFY(noRoom);
    QVERIFY(askedBeforeReplacing);
    QCOMPARE(saved, saveWithoutBackup);
    QCOMPARE(FileBytes(path(kDiary)), saveWithoutBackup ? fNew : fOld);
    QCOMPARE(FileBytes(path(kTodaysBackup)), QByteArray("an earlier save of today"));
    QCOMPARE(FileBytes(path(kExpiredBackup)), QByteArray("five days old"));
    QCOMPARE(FolderEntries(fDir->path()), before);
}

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safe_save.moc"
