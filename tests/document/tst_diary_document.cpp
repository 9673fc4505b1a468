// Maplewick's diary document on real files: what Open, Save and Save As come
// to, what they leave of the diary and its file when they do not get there,
// and that every kind of change to the diary is noted and kept for crash
// recovery.

#include "document/DiaryDocument.h"
#include "document/RecoveryFile.h"
#include "model/DateTimeConv.h"
#include "model/DiaryVersions.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace maplewick;
using namespace maplewick::test;

Q_DECLARE_METATYPE(maplewick::TDocumentOutcome::TKind)
Q_DECLARE_METATYPE(maplewick::TDocumentOutcome::TRefusal)

namespace {

const QDate kDate(2026, 3, 12);

TEnvironment testEnvironment() {
    TEnvironment environment;
    environment.now = [] { return FromQDateTime(QDateTime(kDate, QTime(9, 30))); };
    environment.sleep = [](int) {};
    return environment;
}

// A diary of one day with its thoughts.
QByteArray diaryBytes(const QString &aThoughts) {
    TDiary diary;
    diary.fVersion = kCurrentVersion;
    diary.GetDay(FromQDate(kDate)).fThoughts = aThoughts;
    return WriteToBytes(diary);
}

// The thoughts of kDate in the diary file aFileName; a null string when the
// file is no diary or has no such day.
QString thoughtsInFile(const QString &aFileName) {
    TDiary diary;
    if (!ReadFromBytes(FileBytes(aFileName), diary))
        return {};
    for (const auto &day : diary.fDB) {
        if (ToQDate(day->fDate) == kDate)
            return day->fThoughts;
    }
    return {};
}

// The day of aDate as the document's recovery file keeps it; an empty day
// dated 0 when the file or the day is missing.
TDay keptDay(const TDiaryDocument &aDocument, QDate aDate) {
    TDiary kept;
    if (aDocument.Recovery() && ReadFromBytes(FileBytes(aDocument.Recovery()->FileName()), kept)) {
        for (auto &day : kept.fDB) {
            if (ToQDate(day->fDate) == aDate)
                return std::move(*day);
        }
    }
    return TDay(0);
}

} // namespace

class TestDiaryDocument : public QObject {
    Q_OBJECT

private slots:
    void init();

    void openComesToWhatTheFileIs_data();
    void openComesToWhatTheFileIs();
    void openOfAFileAnotherDocumentHasChangesNothing();
    void saveDoesNotOverwriteAnotherProgramsChangesUnasked();
    void saveAsToAFileAnotherDocumentHasKeepsTheDiarysOwnFile();
    void saveAsGivesTheDiaryItsNewFile();
    void failedSaveKeepsTheChanges_data();
    void failedSaveKeepsTheChanges();
    void everyChangeIsNotedAndKept_data();
    void everyChangeIsNotedAndKept();

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }

    std::unique_ptr<QTemporaryDir> fDir;
};

void TestDiaryDocument::init() {
    fDir = std::make_unique<QTemporaryDir>();
    QVERIFY(fDir->isValid());
}

void TestDiaryDocument::openComesToWhatTheFileIs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TDocumentOutcome::TKind>("kind");
    QTest::addColumn<TDocumentOutcome::TRefusal>("refusal");
    QTest::addColumn<int>("version");

    using TKind = TDocumentOutcome::TKind;
    using TRefusal = TDocumentOutcome::TRefusal;
    const QByteArray diary = diaryBytes(QStringLiteral("read"));
    QByteArray newer = diary;
    qToLittleEndian<qint32>(kCurrentVersion + 1, newer.data());
    QTest::newRow("a diary") << diary << TKind::Done << TRefusal::None << 0;
    QTest::newRow("a newer version") << newer << TKind::Refused << TRefusal::NewerVersion
                                     << kCurrentVersion + 1;
    QTest::newRow("a text file") << QByteArray("these are notes, no diary\n") << TKind::Refused
                                 << TRefusal::NoDiary << 0;
    QTest::newRow("a diary cut short")
        << diary.left(diary.size() - 3) << TKind::Failed << TRefusal::None << 0;
}

void TestDiaryDocument::openComesToWhatTheFileIs() {
    QFETCH(QByteArray, bytes);
    QFETCH(TDocumentOutcome::TKind, kind);
    QFETCH(TDocumentOutcome::TRefusal, refusal);
    QFETCH(int, version);

    const QString file = path(QStringLiteral("Diary.Maplewick"));
    QVERIFY(WriteFileBytes(file, bytes));
    TDiaryDocument document(testEnvironment());
    QSignalSpy replaced(&document, &TDocumentFile::daysReplaced);
    const TDocumentOutcome outcome = document.Open(file);

    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.refusal, refusal);
    QCOMPARE(outcome.version, version);
    QVERIFY(!document.IsModified());
    QVERIFY(document.Diary());
    QVERIFY(!replaced.isEmpty()); // nothing that pointed into the old diary is valid
    if (outcome.Done()) {
        QCOMPARE(document.FileName(), file);
        QCOMPARE(document.DayOf(FromQDate(kDate)).fThoughts, QStringLiteral("read"));
    } else {
        // A new diary without a file in its place; the file is left as it is.
        QVERIFY(document.FileName().isEmpty());
        QVERIFY(document.Diary()->fDB.empty());
        QCOMPARE(FileBytes(file), bytes);
    }
}

void TestDiaryDocument::openOfAFileAnotherDocumentHasChangesNothing() {
    const QString mine = path(QStringLiteral("Mine.Maplewick"));
    const QString theirs = path(QStringLiteral("Theirs.Maplewick"));
    QVERIFY(WriteFileBytes(mine, diaryBytes(QStringLiteral("mine"))));
    QVERIFY(WriteFileBytes(theirs, diaryBytes(QStringLiteral("theirs"))));
    TDiaryDocument holder(testEnvironment());
    QVERIFY(holder.Open(theirs).Done());

    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(mine).Done());
    TDay &day = document.DayOf(FromQDate(kDate));
    day.fThoughts = QStringLiteral("typed, unsaved");
    document.NoteDayChanged(day);
    QSignalSpy replaced(&document, &TDocumentFile::daysReplaced);

    const TDocumentOutcome outcome = document.Open(theirs);
    QCOMPARE(outcome.kind, TDocumentOutcome::TKind::Refused);
    QCOMPARE(outcome.refusal, TDocumentOutcome::TRefusal::Locked);
    QCOMPARE(outcome.lockResult, TDiaryLock::TResult::HeldElsewhere);
    QVERIFY(document.RefusedLock());
    // The diary, its file and its unsaved change stay, and are still its own.
    QVERIFY(replaced.isEmpty());
    QCOMPARE(document.FileName(), mine);
    QVERIFY(document.IsModified());
    QCOMPARE(document.DayOf(FromQDate(kDate)).fThoughts, QStringLiteral("typed, unsaved"));
    TDiaryDocument third(testEnvironment());
    QCOMPARE(third.Open(mine).refusal, TDocumentOutcome::TRefusal::Locked);
}

void TestDiaryDocument::saveDoesNotOverwriteAnotherProgramsChangesUnasked() {
    const QString file = path(QStringLiteral("Diary.Maplewick"));
    QVERIFY(WriteFileBytes(file, diaryBytes(QStringLiteral("as read"))));
    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(file).Done());
    TDay &day = document.DayOf(FromQDate(kDate));
    day.fThoughts = QStringLiteral("this window's");
    document.NoteDayChanged(day);

    // Another program replaces the file (written beside it, renamed over it).
    const QByteArray others = diaryBytes(QStringLiteral("another program's, longer"));
    QVERIFY(WriteFileBytes(file + QStringLiteral(".new"), others));
    QVERIFY(::rename(QFile::encodeName(file + QStringLiteral(".new")).constData(),
                     QFile::encodeName(file).constData()) == 0);
    QVERIFY(document.ChangedOnDisk());

    int formTaken = 0;
    TDocumentFile::TSaveRequest request;
    request.takeForm = [&] { ++formTaken; };
    QCOMPARE(document.Save(request).kind, TDocumentOutcome::TKind::ChangedOnDisk);
    QCOMPARE(FileBytes(file), others);
    QVERIFY(document.IsModified());
    QCOMPARE(formTaken, 0); // nothing of the form taken for a save that does not write

    request.overwriteChanged = true;
    const TDocumentOutcome saved = document.Save(request);
    QVERIFY(saved.Done());
    QVERIFY(saved.backupKept);
    QCOMPARE(formTaken, 1);
    QCOMPARE(thoughtsInFile(file), QStringLiteral("this window's"));
    QVERIFY(!document.IsModified());
    QVERIFY(!document.ChangedOnDisk());
    QVERIFY(!TRecoveryFile::LeftFor(file)); // saved: nothing to recover
}

void TestDiaryDocument::saveAsToAFileAnotherDocumentHasKeepsTheDiarysOwnFile() {
    const QString mine = path(QStringLiteral("Mine.Maplewick"));
    const QString theirs = path(QStringLiteral("Theirs.Maplewick"));
    const QByteArray theirBytes = diaryBytes(QStringLiteral("theirs"));
    QVERIFY(WriteFileBytes(mine, diaryBytes(QStringLiteral("mine"))));
    QVERIFY(WriteFileBytes(theirs, theirBytes));
    TDiaryDocument holder(testEnvironment());
    QVERIFY(holder.Open(theirs).Done());

    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(mine).Done());
    TDay &day = document.DayOf(FromQDate(kDate));
    day.fThoughts = QStringLiteral("unsaved");
    document.NoteDayChanged(day);
    QSignalSpy renamed(&document, &TDocumentFile::fileNameChanged);

    const TDocumentOutcome outcome = document.SaveAs(theirs, {});
    QCOMPARE(outcome.refusal, TDocumentOutcome::TRefusal::Locked);
    QCOMPARE(FileBytes(theirs), theirBytes);
    QCOMPARE(document.FileName(), mine);
    QVERIFY(renamed.isEmpty());
    QVERIFY(document.IsModified());
    // Its own file is still held: another document can not open it.
    TDiaryDocument third(testEnvironment());
    QCOMPARE(third.Open(mine).refusal, TDocumentOutcome::TRefusal::Locked);
}

void TestDiaryDocument::saveAsGivesTheDiaryItsNewFile() {
    const QString first = path(QStringLiteral("First.Maplewick"));
    const QString second = path(QStringLiteral("Second.Maplewick"));
    QVERIFY(WriteFileBytes(first, diaryBytes(QStringLiteral("first"))));
    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(first).Done());
    TDay &day = document.DayOf(FromQDate(kDate));
    day.fThoughts = QStringLiteral("saved as second");
    document.NoteDayChanged(day);
    QSignalSpy renamed(&document, &TDocumentFile::fileNameChanged);

    const TDocumentOutcome outcome = document.SaveAs(second, {});
    QVERIFY(outcome.Done());
    QVERIFY(!outcome.backupKept); // there was no file of that name to keep
    QCOMPARE(document.FileName(), second);
    QCOMPARE(renamed.size(), 1);
    QVERIFY(!document.IsModified());
    QCOMPARE(thoughtsInFile(second), QStringLiteral("saved as second"));
    QCOMPARE(thoughtsInFile(first), QStringLiteral("first"));
    // The old file is free, the new one held.
    TDiaryDocument other(testEnvironment());
    QVERIFY(other.Open(first).Done());
    QCOMPARE(other.Open(second).refusal, TDocumentOutcome::TRefusal::Locked);
}

// A save that fails changes no file and loses nothing; after Save As the
// diary's file is the new name, which the next Save tries again.
void TestDiaryDocument::failedSaveKeepsTheChanges_data() {
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save As") << true;
}

void TestDiaryDocument::failedSaveKeepsTheChanges() {
    QFETCH(bool, saveAs);
    const QString file = path(QStringLiteral("Diary.Maplewick"));
    const QString newName = path(QStringLiteral("New.Maplewick"));
    const QByteArray bytes = diaryBytes(QStringLiteral("on disk"));
    QVERIFY(WriteFileBytes(file, bytes));
    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(file).Done());
    TDay &day = document.DayOf(FromQDate(kDate));
    const QString typed = QStringLiteral("not lost ").repeated(500);
    day.fThoughts = typed;
    document.NoteDayChanged(day);

    TDocumentOutcome outcome;
    {
        // The disk fills up during the write.
        const TFileSizeLimit limit(bytes.size() + 512);
        QVERIFY(limit.Active());
        outcome = saveAs ? document.SaveAs(newName, {}) : document.Save({});
    }
    QCOMPARE(outcome.kind, TDocumentOutcome::TKind::Failed);
    const QString written = saveAs ? newName : file;
    QVERIFY2(outcome.message.startsWith(QStringLiteral("File %1 could not be saved: ").arg(written)),
             qPrintable(outcome.message));
    QVERIFY2(
        outcome.message.endsWith(saveAs ? QStringLiteral("The diary was not saved; no file was written.")
                                        : QStringLiteral("The diary was not saved; the file is unchanged.")),
        qPrintable(outcome.message));
    QCOMPARE(FileBytes(file), bytes);
    QCOMPARE(QFileInfo::exists(newName), false);
    QCOMPARE(document.FileName(), written);
    QVERIFY(document.IsModified());
    QCOMPARE(document.DayOf(FromQDate(kDate)).fThoughts, typed);
    document.WriteRecovery();
    QCOMPARE(keptDay(document, kDate).fThoughts, typed);

    // With room again, Save writes the name the diary has now.
    QVERIFY(document.Save({}).Done());
    QCOMPARE(thoughtsInFile(written), typed);
    QVERIFY(!document.IsModified());
}

// Each kind of change marks the diary changed, notes the day it changed and
// gets that day into the recovery file; changes that do not come through the
// form say so (daysChanged), or that every day is new (daysReplaced).
void TestDiaryDocument::everyChangeIsNotedAndKept_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("thoughts");
    QTest::addColumn<bool>("replaced");

    const QDate other = kDate.addDays(5);
    QTest::newRow("the form") << QStringLiteral("form") << other << QStringLiteral("typed") << false;
    QTest::newRow("a day restored") << QStringLiteral("restore day") << other
                                    << QStringLiteral("from the backup") << false;
    QTest::newRow("the diary restored")
        << QStringLiteral("restore diary") << other << QStringLiteral("the backup's diary") << true;
    QTest::newRow("a task import") << QStringLiteral("import") << other << QString() << false;
    QTest::newRow("the days a killed window kept")
        << QStringLiteral("kept days") << other << QStringLiteral("kept") << false;
}

void TestDiaryDocument::everyChangeIsNotedAndKept() {
    QFETCH(QString, change);
    QFETCH(QDate, date);
    QFETCH(QString, thoughts);
    QFETCH(bool, replaced);

    const QString file = path(QStringLiteral("Diary.Maplewick"));
    QVERIFY(WriteFileBytes(file, diaryBytes(QStringLiteral("saved"))));
    TDiaryDocument document(testEnvironment());
    QVERIFY(document.Open(file).Done());
    QSignalSpy modified(&document, &TDocumentFile::modifiedChanged);
    QSignalSpy changed(&document, &TDocumentFile::daysChanged);
    QSignalSpy replacedSpy(&document, &TDocumentFile::daysReplaced);

    if (change == QLatin1String("form")) {
        TDay &day = document.DayOf(FromQDate(date));
        day.fThoughts = thoughts;
        document.NoteDayChanged(day);
    } else if (change == QLatin1String("restore day")) {
        TDay backup(FromQDate(date));
        backup.fThoughts = thoughts;
        document.RestoreDay(date, &backup);
    } else if (change == QLatin1String("restore diary")) {
        TDiary backup;
        backup.GetDay(FromQDate(date)).fThoughts = thoughts;
        document.RestoreDiary(backup);
    } else if (change == QLatin1String("import")) {
        const QString tasks = path(QStringLiteral("tasks.csv"));
        QVERIFY(WriteFileBytes(tasks,
                               QStringLiteral("title;start;end;note\nDentist;%1 09:00:00;%1 10:00:00;bring "
                                              "the card\n")
                                   .arg(date.toString(Qt::ISODate))
                                   .toUtf8()));
        QCOMPARE(document.ImportTasks(tasks, false), qsizetype{1});
    } else if (change == QLatin1String("kept days")) {
        TDiary kept;
        kept.GetDay(FromQDate(date)).fThoughts = thoughts;
        document.TakeKeptDays(kept, nullptr);
    }

    QVERIFY(document.IsModified());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(replacedSpy.size(), replaced ? 1 : 0);
    if (change != QLatin1String("form"))
        QVERIFY(changed.size() + replacedSpy.size() >= 1);
    const TDay &day = document.DayOf(FromQDate(date));
    QVERIFY(document.ChangedDays().Contains(day));
    if (change == QLatin1String("import"))
        QCOMPARE(day.fTasks.size(), size_t{1});

    // The timer's write, as it comes a moment after the change.
    document.WriteRecovery();
    const TDay kept = keptDay(document, date);
    QVERIFY2(kept.fDate != 0, "the changed day is not in the recovery file");
    QCOMPARE(kept.fThoughts, thoughts);
    QCOMPARE(kept.fTasks.size(), day.fTasks.size());
    // A running document holds its recovery file: nothing is left over.
    QVERIFY(!TRecoveryFile::LeftFor(file));
}

QTEST_GUILESS_MAIN(TestDiaryDocument)
#include "tst_diary_document.moc"
