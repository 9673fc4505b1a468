// The pieces of crash recovery below the window: the copy of a day that the
// recovery file is written from, the changed days, and the recovery files
// with their locks (held by a running window, left by a killed one).

#include "app/main/ChangedDays.h"
#include "app/main/RecoveryFile.h"
#include "model/DayFields.h"
#include "model/DiaryWriter.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <variant>

using namespace maplewick;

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
    void leftFilesWithoutTheirDiary();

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

QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recovery_file.moc"
