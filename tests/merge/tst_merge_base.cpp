// Which earlier version of a diary a merge takes for the base of two
// diaries: among dated backups (real files beside the diary, with the
// modification times a save and a sync tool leave them) and the diary as
// the window read it.

#include "merge/MergeBase.h"
#include "model/DiaryWriter.h"
#include "tests/merge/MergeDays.h"
#include "utils/mwFileUtils.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime kNoon(QDate(2026, 12, 21), QTime(12, 0));
const TDateTime kFirstDay = FromQDate(QDate(2026, 12, 1));

// A version of the diary: the thoughts of its days, by day of December
// ("3:c" is "c" on 3 December); a day left out is no day.
std::unique_ptr<TDiary> diaryOf(const QString &aDays) {
    auto diary = std::make_unique<TDiary>();
    for (const QString &day : aDays.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = day.split(u':');
        diary->fDB.push_back(MakeDay<TDay>(kFirstDay + parts[0].toInt() - 1, {{u"fThoughts"_s, parts[1]}}));
    }
    return diary;
}

} // namespace

class TestMergeBase : public QObject {
    Q_OBJECT

private slots:
    void backups_data();
    void backups();
    void theDiaryAsReadComesFirst();
};

void TestMergeBase::backups_data() {
    // The backups, newest first, each "days@minutes" (written that many
    // minutes before noon; "!" for a damaged file); the two diaries and
    // how long before noon they were written (-1: being written now); the
    // backup taken (-1: none).
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<int>("oursAge");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<int>("theirsAge");
    QTest::addColumn<int>("base");

    QTest::newRow("the newest backup") << QStringList{u"1:a 2:b@60"_s, u"1:a@120"_s} << u"1:a 2:b 3:ours"_s
                                       << 10 << u"1:a 2:b 3:theirs"_s << 20 << 0;
    QTest::newRow("an open diary with unsaved changes is newer than every backup")
        << QStringList{u"1:a 2:b@60"_s, u"1:a@120"_s} << u"1:a 2:b 3:ours"_s << -1 << u"1:a 2:b 3:theirs"_s
        << 20 << 0;
    QTest::newRow("written after theirs: the next")
        << QStringList{u"1:a 2:b@15"_s, u"1:a@120"_s} << u"1:a 2:b 3:ours"_s << 10 << u"1:a 2:b 3:theirs"_s
        << 20 << 1;
    QTest::newRow("the only one, written after ours")
        << QStringList{u"1:a@5"_s} << u"1:a 3:ours"_s << 10 << u"1:a 3:theirs"_s << 20 << -1;
    // This machine saved twice since theirs went apart: its first save's
    // backup holds a day theirs never had.
    QTest::newRow("undone by theirs: a day it never had")
        << QStringList{u"1:a 2:b@60"_s, u"1:a@120"_s} << u"1:a 2:b 3:ours"_s << 10 << u"1:a 4:theirs"_s << 20
        << 1;
    QTest::newRow("undone by ours: a text as it was before")
        << QStringList{u"1:a2@60"_s, u"1:a@120"_s} << u"1:a 3:ours"_s << 10 << u"1:a2 4:theirs"_s << 20 << 1;
    QTest::newRow("undone by theirs: a day deleted")
        << QStringList{u"2:b@60"_s, u"1:a 2:b@120"_s} << u"2:b 3:ours"_s << 10 << u"1:a 2:b 4:theirs"_s << 20
        << 1;
    QTest::newRow("changed again on both is no undoing")
        << QStringList{u"1:a2@60"_s, u"1:a@120"_s} << u"1:a3"_s << 10 << u"1:a4"_s << 20 << 0;
    QTest::newRow("the oldest has nothing to compare with")
        << QStringList{u"1:a 2:b@60"_s} << u"1:a 3:ours"_s << 10 << u"1:a 4:theirs"_s << 20 << 0;
    QTest::newRow("a damaged backup is passed over")
        << QStringList{u"!@30"_s, u"1:a 2:b@60"_s, u"1:a@120"_s} << u"1:a 2:b 3:ours"_s << 10
        << u"1:a 2:b 3:theirs"_s << 20 << 1;
    QTest::newRow("a damaged backup is nothing to compare with")
        << QStringList{u"1:a 2:b@60"_s, u"!@90"_s, u"1:a@120"_s} << u"1:a 3:ours"_s << 10 << u"1:a 4:theirs"_s
        << 20 << 2;
    QTest::newRow("no backups") << QStringList{} << u"1:a"_s << 10 << u"1:b"_s << 20 << -1;
}

void TestMergeBase::backups() {
    QFETCH(QStringList, versions);
    QFETCH(QString, ours);
    QFETCH(int, oursAge);
    QFETCH(QString, theirs);
    QFETCH(int, theirsAge);
    QFETCH(int, base);
    QTemporaryDir dir;
    const QString diaryName = dir.filePath(u"Diary.Maplewick"_s);
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const QStringList parts = versions[i].split(u'@');
        const QString backup =
            TMWFileUtils::BackupFileName(diaryName, FromQDate(QDate(2026, 12, 21)) - double(i));
        if (parts[0] == u"!"_s) {
            QFile damaged(backup);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray::fromHex("0a000000ff"));
        } else {
            WriteDiaryFile(backup, *diaryOf(parts[0]));
        }
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(kNoon.addSecs(-60 * parts[1].toInt()), QFileDevice::FileModificationTime));
    }
    const std::vector<TBaseCandidate> candidates = BackupCandidates(diaryName);
    QCOMPARE(candidates.size(), size_t(versions.size()));
    const auto oursDiary = diaryOf(ours);
    const auto theirsDiary = diaryOf(theirs);
    const auto age = [](int aMinutes) { return aMinutes < 0 ? QDateTime() : kNoon.addSecs(-60 * aMinutes); };
    const std::optional<TMergeBase> found =
        FindMergeBase(candidates, {*oursDiary, age(oursAge)}, {*theirsDiary, age(theirsAge)});
    QCOMPARE(found ? int(found->candidate) : -1, base);
    if (found) {
        QVERIFY(found->diary);
        QCOMPARE(found->diary, found->read.get());
        QCOMPARE(DiaryText(*found->diary), DiaryText(*diaryOf(versions[base].split(u'@')[0])));
    }
}

void TestMergeBase::theDiaryAsReadComesFirst() {
    // The diary as the window read it, then a backup: the one read is
    // taken, and stays the window's own.
    QTemporaryDir dir;
    const QString diaryName = dir.filePath(u"Diary.Maplewick"_s);
    const QString backup = TMWFileUtils::BackupFileName(diaryName, FromQDate(QDate(2026, 12, 20)));
    WriteDiaryFile(backup, *diaryOf(u"1:a"_s));
    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(kNoon.addSecs(-7200), QFileDevice::FileModificationTime));
    const auto asRead = diaryOf(u"1:a 2:b"_s);
    std::vector<TBaseCandidate> candidates{
        {.fileName = {}, .diary = asRead.get(), .written = kNoon.addSecs(-3600)}};
    const std::vector<TBaseCandidate> backups = BackupCandidates(diaryName);
    candidates.insert(candidates.end(), backups.begin(), backups.end());
    const auto ours = diaryOf(u"1:a 2:b 3:ours"_s);
    const auto theirs = diaryOf(u"1:a 2:b 3:theirs"_s);
    const auto found = FindMergeBase(candidates, {*ours, QDateTime()}, {*theirs, kNoon});
    QVERIFY(found);
    QCOMPARE(found->candidate, size_t(0));
    QCOMPARE(found->diary, asRead.get());
    QVERIFY(!found->read);
    // Theirs made from the backup, not from the diary as read: the backup.
    const auto olderTheirs = diaryOf(u"1:a 3:theirs"_s);
    const auto older = FindMergeBase(candidates, {*ours, QDateTime()}, {*olderTheirs, kNoon});
    QVERIFY(older);
    QCOMPARE(older->candidate, size_t(1));
}

QTEST_GUILESS_MAIN(TestMergeBase)
#include "tst_merge_base.moc"
