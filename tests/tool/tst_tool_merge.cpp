// maplewick-tool merge and conflicts: the exit codes, the conflicts listed,
// what --prefer settles, inputs that are named and left alone (nothing
// written, an existing OUT kept), and the conflict copies listed beside a
// diary.

#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDateTime kNoon(QDate(2026, 12, 21), QTime(12, 0));

TDay &dayOf(TDiary &aDiary, int aDecemberDay) {
    return aDiary.GetDay(FromQDate(QDate(2026, 12, aDecemberDay)) + 0.5);
}

// The days of the sides: ours wrote "ours" on the 21st and a lunch on the
// 22nd, theirs wrote "theirs" and a breakfast on the 21st and deleted the
// 20th; both from base. Clean changed only the breakfast.
TDiary sideDiary(const QString &aSide) {
    TDiary diary;
    if (aSide != "theirs")
        dayOf(diary, 20).fThoughts = "yesterday";
    TDay &day = dayOf(diary, 21);
    day.fThoughts = aSide == "base" || aSide == "clean" ? "a" : aSide;
    day.fBreakfast = aSide == "theirs" || aSide == "clean" ? "toast" : "eggs";
    if (aSide == "ours")
        dayOf(diary, 22).fLunch = "soup";
    return diary;
}

classic::TDiary classicDiary(const QString &aThoughts, const QString &aWeather) {
    classic::TDiary diary;
    classic::TDay &day = diary.GetDay(FromQDate(QDate(2026, 12, 21)));
    day.fThoughts = aThoughts;
    day.fWeather = aWeather;
    return diary;
}

void setWritten(const QString &aFileName, const QDateTime &aWhen) {
    QFile file(aFileName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(aWhen, QFileDevice::FileModificationTime));
}

// "2026-12-21 thoughts/breakfast/lunch" per day of a diary file.
template <class Diary> QStringList daysOf(const QString &aFileName) {
    Diary diary;
    if (!ReadDiaryFile(aFileName, diary))
        return {"unreadable"};
    QStringList days;
    for (const auto &day : diary.fDB) {
        QString line = ToQDate(day->fDate).toString(Qt::ISODate) + ' ' + day->fThoughts;
        if constexpr (std::is_same_v<Diary, TDiary>)
            line += '/' + day->fBreakfast + '/' + day->fLunch;
        else
            line += '/' + day->fWeather;
        days << line;
    }
    return days;
}

} // namespace

class TestToolMerge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void merge_data();
    void merge();
    void conflictCopiesBesideADiary();

private:
    std::unique_ptr<QTemporaryDir> fDir;
    QStringList fNames; // "@ours" and the like, replaced by the paths
};

void TestToolMerge::init() {
    fDir = std::make_unique<QTemporaryDir>();
    fNames.clear();
    const auto file = [&](const QString &aName, auto aWrite, int aMinutesBeforeNoon) {
        const QString path = fDir->filePath(aName + ".Maplewick");
        aWrite(path);
        setWritten(path, kNoon.addSecs(-60 * aMinutesBeforeNoon));
        fNames << '@' + aName << path;
    };
    for (const QString side : {"base", "ours", "theirs", "clean"})
        file(
            side, [&](const QString &aPath) { WriteDiaryFile(aPath, sideDiary(side)); },
            side == "base" ? 120 : 60);
    file(
        "later", [&](const QString &aPath) { WriteDiaryFile(aPath, sideDiary("base")); }, 0);
    file(
        "damaged",
        [&](const QString &aPath) {
            const QByteArray bytes = WriteToBytes(sideDiary("ours"));
            QVERIFY(WriteFileBytes(aPath, bytes.left(bytes.size() - 8)));
        },
        60);
    file(
        "newer",
        [&](const QString &aPath) {
            QByteArray bytes = WriteToBytes(sideDiary("theirs"));
            bytes[0] = 11;
            QVERIFY(WriteFileBytes(aPath, bytes));
        },
        60);
    file(
        "cbase", [&](const QString &aPath) { classic::WriteDiaryFile(aPath, classicDiary("a", "rain")); },
        120);
    file(
        "cours", [&](const QString &aPath) { classic::WriteDiaryFile(aPath, classicDiary("ours", "rain")); },
        60);
    file(
        "ctheirs", [&](const QString &aPath) { classic::WriteDiaryFile(aPath, classicDiary("a", "sun")); },
        60);
    fNames << "@out" << fDir->filePath("out.Maplewick");
}

void TestToolMerge::merge_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");        // standard output
    QTest::addColumn<QString>("err");        // standard error, after "maplewick-tool: "
    QTest::addColumn<QStringList>("merged"); // the days of OUT; none: OUT as it was

    const QString open =
        "1 conflict(s) remain, nothing written: --prefer ours, theirs or both settles them\n";
    const QString day20 = "2026-12-20 yesterday//";
    const QString day22 = "2026-12-22 //soup";
    QTest::newRow("a conflict: nothing written")
        << QStringList{"merge", "@base", "@ours", "@theirs", "@out"} << 1 << "2026-12-21\tday\tfThoughts\n"
        << open << QStringList();
    QTest::newRow("--prefer ours") << QStringList{"merge", "@base",    "@ours", "@theirs",
                                                  "@out",  "--prefer", "ours"}
                                   << 0 << "2026-12-21\tday\tfThoughts\tours\n"
                                   << QString() << QStringList{"2026-12-21 ours/toast/", day22};
    QTest::newRow("--prefer theirs") << QStringList{"merge", "--prefer", "theirs", "@base",
                                                    "@ours", "@theirs",  "@out"}
                                     << 0 << "2026-12-21\tday\tfThoughts\ttheirs\n"
                                     << QString() << QStringList{"2026-12-21 theirs/toast/", day22};
    QTest::newRow("--prefer both") << QStringList{"merge", "@base",    "@ours", "@theirs",
                                                  "@out",  "--prefer", "both"}
                                   << 0 << "2026-12-21\tday\tfThoughts\tboth\n"
                                   << QString()
                                   << QStringList{"2026-12-21 ours\n----------\ntheirs/toast/", day22};
    QTest::newRow("no conflict") << QStringList{"merge", "@base", "@ours", "@clean", "@out"} << 0 << QString()
                                 << QString() << QStringList{day20, "2026-12-21 ours/toast/", day22};
    QTest::newRow("without a base every difference is a conflict")
        << QStringList{"merge", "", "@ours", "@theirs", "@out"} << 1
        << "2026-12-21\tday\tfBreakfast\n2026-12-21\tday\tfThoughts\n"
        << "2 conflict(s) remain, nothing written: --prefer ours, theirs or both settles them\n"
        << QStringList();
    QTest::newRow("without a base, a filled day wins over none")
        << QStringList{"merge", "", "@ours", "@theirs", "@out", "--prefer", "theirs"} << 0
        << "2026-12-21\tday\tfBreakfast\ttheirs\n2026-12-21\tday\tfThoughts\ttheirs\n"
        << QString() << QStringList{day20, "2026-12-21 theirs/toast/", day22};
    QTest::newRow("classic diaries") << QStringList{"merge",    "@cbase", "@cours",
                                                    "@ctheirs", "@out",   "--classic"}
                                     << 0 << QString() << QString() << QStringList{"2026-12-21 ours/sun"};

    QTest::newRow("a damaged side") << QStringList{"merge", "@base",    "@damaged", "@theirs",
                                                   "@out",  "--prefer", "ours"}
                                    << 2 << QString()
                                    << "@damaged: the file is damaged or cut short after 3 day(s)\n"
                                    << QStringList();
    QTest::newRow("a side of a newer Maplewick")
        << QStringList{"merge", "@base", "@ours", "@newer", "@out", "--prefer", "ours"} << 2 << QString()
        << "@newer: the file was written by a newer Maplewick (file version 11; this program reads versions "
           "up "
           "to 10)\n"
        << QStringList();
    QTest::newRow("a Maplewick diary merged as classic")
        << QStringList{"merge", "@cbase", "@ours", "@ctheirs", "@out", "--classic"} << 2 << QString()
        << "@ours: a Maplewick diary (file version 10), not a Maplewick Classic one: merge it without "
           "--classic\n"
        << QStringList();
    QTest::newRow("a base written after a side")
        << QStringList{"merge", "@later", "@ours", "@theirs", "@out", "--prefer", "ours"} << 2 << QString()
        << "@later: written after @ours, so it is no earlier version of it; nothing merged\n"
        << QStringList();
    QTest::newRow("a missing side") << QStringList{"merge", "@base", "@ours", "@nowhere", "@out"} << 2
                                    << QString() << "@nowhere: No such file or directory\n"
                                    << QStringList();
    const QString usage = "usage: merge BASE OURS THEIRS OUT [--classic] [--prefer ours|theirs|both]\n";
    QTest::newRow("an unknown side to prefer")
        << QStringList{"merge", "@base", "@ours", "@theirs", "@out", "--prefer", "mine"} << 2 << QString()
        << usage << QStringList();
    QTest::newRow("--prefer without a side")
        << QStringList{"merge", "@base", "@ours", "@theirs", "@out", "--prefer"} << 2 << QString() << usage
        << QStringList();
    QTest::newRow("three files") << QStringList{"merge", "@base", "@ours", "@out"} << 2 << QString() << usage
                                 << QStringList();
}

void TestToolMerge::merge() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, merged);
    fNames << "@nowhere" << fDir->filePath("nowhere.Maplewick");
    const auto named = [&](QString aText) {
        for (qsizetype i = 0; i < fNames.size(); i += 2)
            aText.replace(fNames[i], fNames[i + 1]);
        return aText;
    };
    for (QString &arg : args)
        arg = named(arg);
    // An OUT that is there already is replaced only by a merge that is done.
    const QString outFile = fDir->filePath("out.Maplewick");
    QVERIFY(WriteFileBytes(outFile, "earlier"));
    const TToolRun run = RunTool(args, "C");
    QCOMPARE(QString::fromUtf8(run.err), err.isEmpty() ? QString() : "maplewick-tool: " + named(err));
    QCOMPARE(QString::fromUtf8(run.out), out);
    QCOMPARE(run.exitCode, exitCode);
    if (merged.isEmpty())
        QCOMPARE(FileBytes(outFile), QByteArray("earlier"));
    else if (args.contains("--classic"))
        QCOMPARE(daysOf<classic::TDiary>(outFile), merged);
    else
        QCOMPARE(daysOf<TDiary>(outFile), merged);
}

void TestToolMerge::conflictCopiesBesideADiary() {
    const QString diary = fDir->filePath("Diary.Maplewick");
    const QString syncthing = fDir->filePath("Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick");
    const QString dropbox = fDir->filePath("Diary (Laptop's conflicted copy 2026-12-20).Maplewick");
    for (const QString &name :
         {diary, syncthing, dropbox, fDir->filePath("Work (conflicted copy 2026-12-20).Maplewick")})
        QVERIFY(WriteFileBytes(name, "bytes"));
    setWritten(dropbox, kNoon.addSecs(-600));
    setWritten(syncthing, kNoon.addSecs(-1200));
    const TToolRun found = RunTool({"conflicts", diary});
    QCOMPARE(found.exitCode, 0);
    QCOMPARE(QString::fromUtf8(found.out), dropbox + '\n' + syncthing + '\n');
    QCOMPARE(found.err, QByteArray());

    const TToolRun none = RunTool({"conflicts", fDir->filePath("Work.Maplewick.old")});
    QCOMPARE(none.exitCode, 1);
    QCOMPARE(none.out, QByteArray());
    const TToolRun noFolder = RunTool({"conflicts", fDir->filePath("gone/Diary.Maplewick")});
    QCOMPARE(noFolder.exitCode, 2);
    QCOMPARE(QString::fromUtf8(noFolder.err), "maplewick-tool: " + fDir->filePath("gone/Diary.Maplewick") +
                                                  ": the folder " + fDir->filePath("gone") +
                                                  " does not exist\n");
}

QTEST_GUILESS_MAIN(TestToolMerge)
#include "tst_tool_merge.moc"
