// The pieces of crash recovery below the window: the copy of a day that the
// recovery file is written from, the changed days, the recovery files with
// their locks (held by a running window, left by a killed one, planted), and
// the recovery folder, which is the user's own whatever was put in its place.

#include "crypto/EncryptedDiary.h"
#include "document/ChangedDays.h"
#include "document/RecoveryFile.h"
#include "model/DayCopy.h"
#include "model/DayFields.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/support/PlantedLocks.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <variant>

#include <sys/stat.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// A day with every field set to a value of its own.
TDay fullDay() {
    TDay day(46000.25);
    int n = 0;
    for (const auto &field : DayFields()) {
        ++n;
        std::visit(
            [&](auto aMember) {
                using T = std::remove_reference_t<decltype(day.*aMember)>;
                if constexpr (std::is_same_v<T, QString>)
                    day.*aMember = QStringLiteral("text %1").arg(n);
                else if constexpr (std::is_same_v<T, bool>)
                    day.*aMember = true;
                else
                    day.*aMember = static_cast<T>(n * 3);
            },
            field.member);
    }
    day.fPicture = QByteArray("\xff\xd8 picture bytes", 17);
    AddTask(day).fNotes = QStringLiteral("a task");
    AddConversation(day).fConversation = QStringLiteral("a talk");
    AddShopping(day).fTotalPurchaseAmount = 12.5;
    AddTask(day);
    return day;
}

QByteArray bytesOf(const std::vector<const TDay *> &aDays) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiaryDays(buffer, QStringLiteral("notice"), aDays);
    return buffer.data();
}

std::vector<const TDay *> daysOf(const TDiary &aDiary) {
    std::vector<const TDay *> days;
    for (const auto &day : aDiary.fDB)
        days.push_back(day.get());
    return days;
}

// What a killed window leaves for aDiary: the file, no running holder.
QString leaveFor(const QString &aDiary) {
    const auto file = TRecoveryFile::ForDiary(aDiary);
    if (!file)
        return {};
    file->Write(aDiary, {});
    return file->FileName();
}

struct stat statusOf(const QString &aFileName) {
    struct stat status {};
    if (::lstat(QFile::encodeName(aFileName).constData(), &status) != 0)
        status.st_mode = 0;
    return status;
}

// Another user, for the files of others (only root can make them).
constexpr uid_t kOtherUser = 65534;

bool giveAway(const QString &aFileName) {
    return ::lchown(QFile::encodeName(aFileName).constData(), kOtherUser, kOtherUser) == 0;
}

} // namespace

class TestRecoveryFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyOfADayIsWrittenAsTheDay();
    void changedDaysKeepDroppedDaysAsDates();
    void keptDaysReadBack();
    void heldFilesAreNotLeftFiles();
    void encryptedDiaryKeepsItsDaysEncrypted();
    void leftFilesWithoutTheirDiary();
    void plantedRecoveryLock_data();
    void plantedRecoveryLock();
    void plantedRecoveryFileIsNeverRead_data();
    void plantedRecoveryFileIsNeverRead();
    void writeReplacesASymlinkInsteadOfItsTarget();
    void folderIsTheUsersOwn_data();
    void folderIsTheUsersOwn();

private:
    std::unique_ptr<QTemporaryDir> fDir;
};

void TestRecoveryFile::init() {
    fDir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", fDir->path().toUtf8());
    QVERIFY(RecoveryFolder().startsWith(fDir->path()));
}

void TestRecoveryFile::cleanup() {
    fDir.reset();
}

void TestRecoveryFile::copyOfADayIsWrittenAsTheDay() {
    const TDay day = fullDay();
    const TDay copy = CopyOfDay(day);
    QCOMPARE(bytesOf({&copy}), bytesOf({&day}));
    QVERIFY(copy.fTasks[0].get() != day.fTasks[0].get()); // entries of its own
    QCOMPARE(copy.fLastTaskID, 2);
}

void TestRecoveryFile::changedDaysKeepDroppedDaysAsDates() {
    TDiary diary;
    for (int i = 0; i < 3; ++i)
        diary.fDB.push_back(std::make_unique<TDay>(46000 + i));
    TChangedDays changed;
    QVERIFY(changed.Empty());
    changed.Note(*diary.fDB[2]);
    changed.Note(*diary.fDB[0]);
    changed.Note(*diary.fDB[2]);
    QCOMPARE(changed.Days(), (std::vector<const TDay *>{diary.fDB[2].get(), diary.fDB[0].get()}));
    changed.NoteRemoved(*diary.fDB[1]); // never changed: forgotten
    changed.NoteRemoved(*diary.fDB[0]);
    QCOMPARE(changed.Days(), std::vector<const TDay *>{diary.fDB[2].get()});
    QCOMPARE(changed.RemovedDates(), std::vector<TDateTime>{46000});
    changed.Clear();
    QVERIFY(changed.Empty());
}

void TestRecoveryFile::keptDaysReadBack() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(fullDay()));
    const QString diaryName = fDir->filePath("Diary.Maplewick");
    const auto file = TRecoveryFile::ForDiary(diaryName);
    QVERIFY(file);
    file->Write(diaryName, daysOf(diary));
    // The state folder is the user's alone.
    QCOMPARE(QFile::permissions(RecoveryFolder()) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());

    TDiary kept;
    QVERIFY(file->Read(kept));
    QCOMPARE(kept.fCopyright, diaryName);
    QCOMPARE(bytesOf(daysOf(kept)), bytesOf(daysOf(diary)));
    QCOMPARE(file->DiaryFileName(), diaryName);
    // A second window cannot take a file the first one holds.
    QVERIFY(!TRecoveryFile::ForDiary(diaryName));
    QVERIFY(!TRecoveryFile::LeftFor(diaryName));
}

// An encrypted diary's kept days are encrypted with its data key: no byte of
// a known sentence in the file, read back with the key only, and never
// offered (or set aside) as a file of no diary.
void TestRecoveryFile::encryptedDiaryKeepsItsDaysEncrypted() {
    const QString sentence = QStringLiteral("I told nobody about the letter");
    TDiary diary;
    TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(fullDay()));
    day.fThoughts = sentence;
    const QString diaryName = fDir->filePath("Secret.Maplewick");
    const TDiaryKey key = TDiaryKey::Create(TPassphrase::FromText(QStringLiteral("p")), MinimumKdfLimits());
    QString fileName;
    {
        const auto file = TRecoveryFile::ForDiary(diaryName);
        QVERIFY(file);
        file->Write(diaryName, daysOf(diary), &key);
        fileName = file->FileName();
        QVERIFY(file->IsEncrypted());
    }
    const QByteArray bytes = FileBytes(fileName);
    for (const QByteArray &plain :
         {QByteArray(reinterpret_cast<const char *>(sentence.utf16()), sentence.size() * 2),
          sentence.toUtf8(), diaryName.toUtf8(), QByteArray("text 3", 6)})
        QVERIFY2(!bytes.contains(plain), plain.constData());

    QVERIFY(TRecoveryFile::LeftWithoutDiary().empty());
    QVERIFY(QFile::exists(fileName));
    const auto left = TRecoveryFile::LeftFor(diaryName);
    QVERIFY(left);
    TDiary withoutKey;
    QVERIFY(!left->Read(withoutKey));
    const TDiaryKey other = TDiaryKey::Create(TPassphrase::FromText(QStringLiteral("p")), MinimumKdfLimits());
    TDiary withOtherKey;
    QVERIFY(!left->Read(withOtherKey, &other));
    TDiary kept;
    QVERIFY(left->Read(kept, &key));
    QCOMPARE(kept.fCopyright, diaryName);
    QCOMPARE(bytesOf(daysOf(kept)), bytesOf(daysOf(diary)));
}

void TestRecoveryFile::heldFilesAreNotLeftFiles() {
    const QString diaryName = fDir->filePath("Diary.Maplewick");
    QString fileName;
    {
        const auto held = TRecoveryFile::ForDiary(diaryName);
        held->Write(diaryName, {});
        fileName = held->FileName();
        QVERIFY(!TRecoveryFile::LeftFor(diaryName));
    }
    // Its window gone, the file is what it left.
    const auto left = TRecoveryFile::LeftFor(diaryName);
    QVERIFY(left);
    QCOMPARE(left->FileName(), fileName);
    QVERIFY(!TRecoveryFile::LeftFor(fDir->filePath("Other.Maplewick")));
    left->Remove();
    QVERIFY(!QFile::exists(fileName));
    QVERIFY(!TRecoveryFile::LeftFor(diaryName));
}

void TestRecoveryFile::leftFilesWithoutTheirDiary() {
    const QString existing = fDir->filePath("Existing.Maplewick");
    QVERIFY(test::WriteFileBytes(existing, "a diary"));
    const QString gone = fDir->filePath("Gone.Maplewick");
    const auto leave = [](const QString &aDiary) {
        const auto file = TRecoveryFile::ForDiary(aDiary);
        file->Write(aDiary, {});
        return file->FileName();
    };
    const QString ofExisting = leave(existing);
    const QString ofGone = leave(gone);
    QThread::msleep(20); // distinct modification times: the newest comes first
    const QString ofNew = leave(QString());
    const auto heldNew = TRecoveryFile::ForDiary(QString());
    heldNew->Write(QString(), {}); // a running window's: not offered

    const auto left = TRecoveryFile::LeftWithoutDiary();
    QCOMPARE(left.size(), std::size_t(2));
    QCOMPARE(left[0]->FileName(), ofNew);
    QVERIFY(left[0]->DiaryFileName().isEmpty());
    QCOMPARE(left[1]->FileName(), ofGone);
    QCOMPARE(left[1]->DiaryFileName(), gone);
    QVERIFY(QFile::exists(ofExisting));
}

void TestRecoveryFile::plantedRecoveryLock_data() {
    AddPlantedLockColumns();
}

void TestRecoveryFile::plantedRecoveryLock() {
    QFETCH(TPlantedLock, planted);
    QFETCH(TLockOutcome, outcome);
    const QString diary = fDir->filePath("Diary.Maplewick");
    const QString file = leaveFor(diary);
    QVERIFY(!file.isEmpty());
    std::unique_ptr<TLockFile> holder;
    QVERIFY(PlantLock(planted, file + ".lock", fDir->path(), holder));

    const auto left = FinishedWithin<bool>(10, [diary] { return TRecoveryFile::LeftFor(diary) != nullptr; });
    QVERIFY2(left, "the recovery file's lock hung on what has its name");
    QCOMPARE(*left, outcome == TLockOutcome::TakenOver);
    if (outcome == TLockOutcome::Blocked) {
        // What keeps a window from keeping its changes is said in words.
        QString problem;
        QVERIFY(!TRecoveryFile::ForDiary(diary, &problem));
        QVERIFY2(problem.contains(file + ".lock") && problem.contains("folder"), qPrintable(problem));
    }
}

void TestRecoveryFile::plantedRecoveryFileIsNeverRead_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("symlink to a kept file elsewhere") << "symlink";
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("another user's file") << "another user's";
}

void TestRecoveryFile::plantedRecoveryFileIsNeverRead() {
    QFETCH(QString, planted);
    if (planted == QLatin1String("another user's") && ::geteuid() != 0)
        QSKIP("only root can make another user's file");
    // A file in the recovery format, kept for the diary, but not the user's
    // own regular file under the recovery file's name.
    const QString diary = fDir->filePath("Diary.Maplewick");
    const QString file = leaveFor(diary);
    QVERIFY(!file.isEmpty());
    const QString elsewhere = fDir->filePath("elsewhere.Maplewick");
    QVERIFY(QFile::rename(file, elsewhere));
    const QByteArray name = QFile::encodeName(file);
    if (planted == QLatin1String("symlink"))
        QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
    else if (planted == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QFile::rename(elsewhere, file) && giveAway(file));

    const auto offered = FinishedWithin<int>(10, [diary] {
        return int(TRecoveryFile::LeftFor(diary) != nullptr) + int(TRecoveryFile::LeftWithoutDiary().size());
    });
    QVERIFY2(offered, "reading the recovery folder hung");
    QCOMPARE(*offered, 0);
}

void TestRecoveryFile::writeReplacesASymlinkInsteadOfItsTarget() {
    // A symlink under a recovery file's name, pointing at a real diary.
    TDiary real;
    for (int i = 0; i < 30; ++i)
        real.fDB.push_back(std::make_unique<TDay>(46000 + i));
    const QString realDiary = fDir->filePath("Real.Maplewick");
    WriteDiaryFile(realDiary, real);
    const QByteArray realBytes = FileBytes(realDiary);
    const QString diary = fDir->filePath("Diary.Maplewick");
    const auto file = TRecoveryFile::ForDiary(diary);
    QVERIFY(file);
    QCOMPARE(
        ::symlink(QFile::encodeName(realDiary).constData(), QFile::encodeName(file->FileName()).constData()),
        0);

    TDiary kept;
    kept.fDB.push_back(std::make_unique<TDay>(fullDay()));
    file->Write(diary, daysOf(kept));
    QCOMPARE(FileBytes(realDiary), realBytes);
    QVERIFY(S_ISREG(statusOf(file->FileName()).st_mode));
    TDiary read;
    QVERIFY(file->Read(read));
    QCOMPARE(bytesOf(daysOf(read)), bytesOf(daysOf(kept)));
}

void TestRecoveryFile::folderIsTheUsersOwn_data() {
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("usable");
    QTest::newRow("a symlink to another folder") << "symlink" << true;
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("open to others, with what they put in") << "open to others" << true;
    QTest::newRow("another user's") << "another user's" << false;
    QTest::newRow("its parent a file") << "parent a file" << false;
}

void TestRecoveryFile::folderIsTheUsersOwn() {
    QFETCH(QString, planted);
    QFETCH(bool, usable);
    const bool needsRoot =
        planted == QLatin1String("open to others") || planted == QLatin1String("another user's");
    if (needsRoot && ::geteuid() != 0)
        QSKIP("only root can make another user's files");
    const QString folder = RecoveryFolder();
    const QString diary = fDir->filePath("Diary.Maplewick");
    const QString other = fDir->filePath("other");
    QVERIFY(QDir().mkpath(other) && WriteFileBytes(other + "/kept", "kept"));
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    const QByteArray name = QFile::encodeName(folder);
    QString ownFile;
    if (planted == QLatin1String("symlink")) {
        QCOMPARE(::symlink(QFile::encodeName(other).constData(), name.constData()), 0);
    } else if (planted == QLatin1String("file")) {
        QVERIFY(WriteFileBytes(folder, "a file"));
    } else if (planted == QLatin1String("open to others")) {
        ownFile = leaveFor(fDir->filePath("Own.Maplewick"));
        QCOMPARE(::chmod(name.constData(), 0777), 0);
        QVERIFY(WriteFileBytes(folder + "/planted.Maplewick", "planted"));
        QVERIFY(giveAway(folder + "/planted.Maplewick"));
        QCOMPARE(::symlink("/etc/passwd", QFile::encodeName(folder + "/link.Maplewick").constData()), 0);
        QVERIFY(giveAway(folder + "/link.Maplewick"));
    } else if (planted == QLatin1String("another user's")) {
        QVERIFY(QDir().mkpath(folder) && giveAway(folder));
    } else {
        QVERIFY(QDir().rmpath(QFileInfo(folder).absolutePath()));
        QVERIFY(WriteFileBytes(fDir->filePath("Orvalen"), "a file"));
    }

    QString problem;
    const auto file = TRecoveryFile::ForDiary(diary, &problem);
    QCOMPARE(bool(file), usable);
    if (!usable) {
        QVERIFY2(!problem.isEmpty(), "an unusable folder is said so");
        if (planted == QLatin1String("another user's"))
            QVERIFY2(problem.contains(folder) && problem.contains("another user"), qPrintable(problem));
        return;
    }
    QVERIFY(problem.isEmpty());
    // A real folder of the user's, for the user alone; what was there is
    // kept beside, and what the link pointed to is untouched.
    const struct stat status = statusOf(folder);
    QVERIFY(S_ISDIR(status.st_mode));
    QCOMPARE(status.st_uid, ::geteuid());
    QCOMPARE(status.st_mode & 0777, 0700u);
    file->Write(diary, {});
    QCOMPARE(QFileInfo(file->FileName()).absolutePath(), folder);
    QCOMPARE(QDir(other).entryList(QDir::Files), QStringList{"kept"});
    if (planted == QLatin1String("symlink"))
        QVERIFY(QFileInfo(folder + ".set-aside").isSymLink());
    else if (planted == QLatin1String("file"))
        QCOMPARE(FileBytes(folder + ".set-aside"), QByteArray("a file"));
    if (planted == QLatin1String("open to others")) {
        // Set aside unread; the user's own file stays and is offered.
        QCOMPARE(FileBytes(folder + "/planted.Maplewick.set-aside"), QByteArray("planted"));
        QVERIFY(QFileInfo(folder + "/link.Maplewick.set-aside").isSymLink());
        QVERIFY(!QFileInfo::exists(folder + "/planted.Maplewick"));
        const auto left = TRecoveryFile::LeftWithoutDiary();
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left[0]->FileName(), ownFile);
    }
}

QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recovery_file.moc"
