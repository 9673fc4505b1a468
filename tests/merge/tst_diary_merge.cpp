// The merge of two diaries against their base: the cases per part of a day,
// and for every case that merging again changes nothing and that swapping
// the sides swaps the outcome.

#include "merge/DayMerger.h"
#include "merge/DiaryMerge.h"
#include "model/DateTimeConv.h"
#include "tests/merge/MergeDays.h"

#include <QTest>

#include <limits>

using namespace maplewick;
using namespace maplewick::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const TDateTime kDate = FromQDateTime(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));

// No day at all on a side (a map, even an empty one, is a day).
const QVariant kNoDay;

QVariant day(const QVariantMap &aFields) {
    return aFields;
}

QVariantMap task(qint64 aID, const QString &aTitle, const QString &aNotes = {}, double aFrom = 0.375) {
    return {{u"fID"_s, aID},
            {u"fTask"_s, aTitle},
            {u"fNotes"_s, aNotes},
            {u"fFromTime"_s, aFrom},
            {u"fToTime"_s, aFrom + 0.0625}};
}

QVariantMap conversation(qint64 aID, const QString &aTitle, const QString &aText = {}) {
    return {{u"fID"_s, aID}, {u"fTitle"_s, aTitle}, {u"fConversation"_s, aText}};
}

QVariantMap shopping(qint64 aID, const QString &aShop, double aAmount) {
    return {{u"fID"_s, aID}, {u"fShop"_s, aShop}, {u"fTotalPurchaseAmount"_s, aAmount}};
}

std::unique_ptr<TDiary> diaryOf(const QVariant &aDay) {
    auto diary = std::make_unique<TDiary>();
    if (aDay.isValid())
        diary->fDB.push_back(MakeDay<TDay>(kDate, aDay.toMap()));
    return diary;
}

QString joined(const QString &aOurs, const QString &aTheirs) {
    return aOurs + u'\n' + kMergeSeparatorLine + u'\n' + aTheirs;
}

QStringList conflictList(const std::vector<TMergeConflict> &aConflicts, bool aOursKept = false) {
    QStringList list;
    for (const TMergeConflict &conflict : aConflicts) {
        if (!aOursKept || conflict.oursKept)
            list << conflict.part + u' ' + conflict.field;
    }
    std::sort(list.begin(), list.end());
    return list;
}

TMergeSide swapped(TMergeSide aSide) {
    return aSide == TMergeSide::Ours     ? TMergeSide::Theirs
           : aSide == TMergeSide::Theirs ? TMergeSide::Ours
                                         : aSide;
}

// No entry ID above its day's counter, none twice in a list.
template <class Entry> bool soundIDs(const TOwnedList<Entry> &aList, qint64 aCounter) {
    QSet<qint64> ids;
    for (const auto &entry : aList) {
        if (entry->fID > aCounter || ids.contains(entry->fID))
            return false;
        ids.insert(entry->fID);
    }
    return true;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestDiaryMerge : public QObject {
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
    void mergingAgainChangesNothing_data() { cases_data(); }
    void mergingAgainChangesNothing();
    void swappedSidesSwapTheOutcome_data() { cases_data(); }
    void swappedSidesSwapTheOutcome();
    void daysAreListedInDateOrderWithHowTheyMerged();
    void countersStayAboveEveryIDOfTheSides();
    void daysMatchedWithNothingAreKept();
    void classicDiariesMergeByTheirFields();
    void joinedTexts_data();
    void joinedTexts();
};

void TestDiaryMerge::cases_data() {
    QTest::addColumn<QVariant>("base"); // kNoDay: the base has no such day
    QTest::addColumn<bool>("twoWay");   // no base at all
    QTest::addColumn<QVariant>("ours");
    QTest::addColumn<QVariant>("theirs");
    QTest::addColumn<QStringList>("conflicts"); // "part field", sorted
    QTest::addColumn<QVariant>("merged");       // conflicts open (ours' value)
    QTest::addColumn<QVariant>("mergedTheirs"); // conflicts settled as Theirs
    QTest::addColumn<QVariant>("mergedBoth");   // conflicts settled as Both
    QTest::addColumn<QStringList>("oursKept");  // conflicts where Both kept ours

    const QVariant a = day({{u"fThoughts"_s, u"a"_s}, {u"fBreakfast"_s, u"eggs"_s}});
    const QVariant b = day({{u"fThoughts"_s, u"b"_s}, {u"fBreakfast"_s, u"eggs"_s}});
    const QVariant c = day({{u"fThoughts"_s, u"c"_s}, {u"fBreakfast"_s, u"eggs"_s}});
    const QStringList none;
    const auto row = [&](const char *aName, const QVariant &aBase, const QVariant &aOurs,
                         const QVariant &aTheirs, const QVariant &aMerged) {
        QTest::newRow(aName) << aBase << false << aOurs << aTheirs << none << aMerged << aMerged << aMerged
                             << none;
    };

    // The day's texts.
    row("text: unchanged", a, a, a, a);
    row("text: changed by ours", a, b, a, b);
    row("text: changed by theirs", a, a, b, b);
    row("text: changed alike by both", a, b, b, b);
    QTest::newRow("text: changed differently by both")
        << a << false << b << c << QStringList{u"day fThoughts"_s} << b << c
        << day({{u"fThoughts"_s, joined(u"b"_s, u"c"_s)}, {u"fBreakfast"_s, u"eggs"_s}}) << none;
    row("text: both changed different texts", a,
        day({{u"fThoughts"_s, u"a"_s}, {u"fBreakfast"_s, u"toast"_s}}), b,
        day({{u"fThoughts"_s, u"b"_s}, {u"fBreakfast"_s, u"toast"_s}}));
    row("text: ours already holds theirs joined (merged before)", a,
        day({{u"fThoughts"_s, joined(u"b"_s, u"c"_s)}, {u"fBreakfast"_s, u"eggs"_s}}), c,
        day({{u"fThoughts"_s, joined(u"b"_s, u"c"_s)}, {u"fBreakfast"_s, u"eggs"_s}}));

    // Whole days.
    row("day: added by theirs", kNoDay, kNoDay, a, a);
    row("day: added by ours as theirs holds an empty one", kNoDay, a, day({}), a);
    row("day: added by both with different fields", kNoDay, day({{u"fBreakfast"_s, u"eggs"_s}}),
        day({{u"fThoughts"_s, u"a"_s}}), a);
    QTest::newRow("day: added by both with one field different")
        << kNoDay << false << a << b << QStringList{u"day fThoughts"_s} << a << b
        << day({{u"fThoughts"_s, joined(u"a"_s, u"b"_s)}, {u"fBreakfast"_s, u"eggs"_s}}) << none;
    row("day: deleted by ours, unchanged on theirs", a, kNoDay, a, kNoDay);
    row("day: emptied by theirs, unchanged on ours", a, a, day({}), kNoDay);
    const QVariant measured =
        day({{u"fThoughts"_s, u"b"_s}, {u"fBreakfast"_s, u"eggs"_s}, {u"fPulseAtMorning"_s, 72}});
    QTest::newRow("day: deleted by ours, changed by theirs")
        << a << false << kNoDay << measured
        << QStringList{u"day fBreakfast"_s, u"day fPulseAtMorning"_s, u"day fThoughts"_s} << kNoDay
        << measured << measured << none;
    QTest::newRow("day: readings deleted by theirs, changed by ours")
        << day({{u"fPulseAtMorning"_s, 60}}) << false << day({{u"fPulseAtMorning"_s, 64}}) << kNoDay
        << QStringList{u"day fPulseAtMorning"_s} << day({{u"fPulseAtMorning"_s, 64}}) << kNoDay
        << day({{u"fPulseAtMorning"_s, 64}}) << none;

    // Without a base: every difference is a conflict, but a filled day wins
    // over an empty one.
    QTest::newRow("two-way: filled against none")
        << kNoDay << true << kNoDay << a << none << a << a << a << none;
    QTest::newRow("two-way: filled against an empty day")
        << kNoDay << true << a << day({}) << none << a << a << a << none;
    QTest::newRow("two-way: the same") << kNoDay << true << a << a << none << a << a << a << none;
    QTest::newRow("two-way: one text differs")
        << kNoDay << true << a << b << QStringList{u"day fThoughts"_s} << a << b
        << day({{u"fThoughts"_s, joined(u"a"_s, u"b"_s)}, {u"fBreakfast"_s, u"eggs"_s}}) << none;
    QTest::newRow("two-way: a text only one side holds")
        << kNoDay << true << day({{u"fThoughts"_s, u"a"_s}}) << a << QStringList{u"day fBreakfast"_s}
        << day({{u"fThoughts"_s, u"a"_s}}) << a << a << none;

    // Readings, flags, weather values and the picture hold one value.
    row("reading: changed by theirs", day({{u"fPulseAtMorning"_s, 60}}), day({{u"fPulseAtMorning"_s, 60}}),
        day({{u"fPulseAtMorning"_s, 72}}), day({{u"fPulseAtMorning"_s, 72}}));
    QTest::newRow("reading: changed differently by both")
        << day({{u"fPulseAtMorning"_s, 60}}) << false << day({{u"fPulseAtMorning"_s, 64}})
        << day({{u"fPulseAtMorning"_s, 72}}) << QStringList{u"day fPulseAtMorning"_s}
        << day({{u"fPulseAtMorning"_s, 64}}) << day({{u"fPulseAtMorning"_s, 72}})
        << day({{u"fPulseAtMorning"_s, 64}}) << QStringList{u"day fPulseAtMorning"_s};
    row("reading: NaN on both sides is one value", day({{u"fThoughts"_s, u"a"_s}}),
        day({{u"fThoughts"_s, u"a"_s}, {u"fWeightAtEvening"_s, kNaN}}),
        day({{u"fThoughts"_s, u"a"_s}, {u"fWeightAtEvening"_s, kNaN}}),
        day({{u"fThoughts"_s, u"a"_s}, {u"fWeightAtEvening"_s, kNaN}}));
    row("flag: set by ours", a,
        day({{u"fThoughts"_s, u"a"_s},
             {u"fBreakfast"_s, u"eggs"_s},
             {u"fHeartArrhythmiaSymbolAppearsAtLunch"_s, true}}),
        b,
        day({{u"fThoughts"_s, u"b"_s},
             {u"fBreakfast"_s, u"eggs"_s},
             {u"fHeartArrhythmiaSymbolAppearsAtLunch"_s, true}}));
    const auto weather = [](int aDegrees) {
        return day({{u"fThoughts"_s, u"a"_s}, {u"fWeatherTemperatureMorning"_s, aDegrees}});
    };
    QTest::newRow("weather: a reading of 0 against another")
        << weather(3) << false << weather(0) << weather(5) << QStringList{u"day fWeatherTemperatureMorning"_s}
        << weather(0) << weather(5) << weather(0) << QStringList{u"day fWeatherTemperatureMorning"_s};
    row("picture: changed by theirs", a, a,
        day({{u"fThoughts"_s, u"a"_s}, {u"fBreakfast"_s, u"eggs"_s}, {u"fPicture"_s, "JPEG2"_ba}}),
        day({{u"fThoughts"_s, u"a"_s}, {u"fBreakfast"_s, u"eggs"_s}, {u"fPicture"_s, "JPEG2"_ba}}));
    QTest::newRow("picture: changed differently by both")
        << day({{u"fPicture"_s, "JPEG1"_ba}}) << false << day({{u"fPicture"_s, "JPEG2"_ba}})
        << day({{u"fPicture"_s, "JPEG3"_ba}}) << QStringList{u"day fPicture"_s}
        << day({{u"fPicture"_s, "JPEG2"_ba}}) << day({{u"fPicture"_s, "JPEG3"_ba}})
        << day({{u"fPicture"_s, "JPEG2"_ba}}) << QStringList{u"day fPicture"_s};

    // Entries, by their IDs.
    const QVariant dentist = day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s)}}});
    row("task: added by theirs", dentist, dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}));
    row("task: deleted by ours, unchanged on theirs",
        day({{u"fThoughts"_s, u"a"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s)}}}),
        day({{u"fThoughts"_s, u"a"_s}, {u"fLastTaskID"_s, 1}}),
        day({{u"fThoughts"_s, u"b"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s)}}}),
        day({{u"fThoughts"_s, u"b"_s}}));
    QTest::newRow("task: deleted by ours, changed by theirs")
        << day({{u"fThoughts"_s, u"a"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s)}}}) << false
        << day({{u"fThoughts"_s, u"a"_s}, {u"fLastTaskID"_s, 1}})
        << day({{u"fThoughts"_s, u"a"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}})
        << QStringList{u"fTasks#1 entry"_s} << day({{u"fThoughts"_s, u"a"_s}})
        << day({{u"fThoughts"_s, u"a"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}})
        << day({{u"fThoughts"_s, u"a"_s}, {u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}})
        << none;
    row("task: notes changed by ours, title by theirs", dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dr. Weiss"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dr. Weiss"_s, u"card"_s)}}}));
    QTest::newRow("task: notes changed differently by both")
        << dentist << false << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"form"_s)}}})
        << QStringList{u"fTasks#1 fNotes"_s}
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"form"_s)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, joined(u"card"_s, u"form"_s))}}}) << none;
    QTest::newRow("task: start changed differently by both")
        << dentist << false << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, {}, 0.4)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, {}, 0.5)}}})
        << QStringList{u"fTasks#1 fFromTime"_s, u"fTasks#1 fToTime"_s}
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, {}, 0.4)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, {}, 0.5)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, {}, 0.4)}}})
        << QStringList{u"fTasks#1 fFromTime"_s, u"fTasks#1 fToTime"_s};
    row("task: both added under one ID", dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Market"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s), task(3, u"Market"_s)}}}));
    row("task: both added the same under one ID", dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}));
    row("task: the fresh ID is above every ID a side gave", dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}, {u"fLastTaskID"_s, 4}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Market"_s)}},
             {u"fLastTaskID"_s, 6}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s), task(7, u"Market"_s)}}}));
    row("task: ours holds theirs' under another ID (merged before)", dentist,
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(3, u"Market"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Market"_s)}}}),
        day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(3, u"Market"_s)}}}));
    QTest::newRow("task: two-way, only one side holds it")
        << kNoDay << true << dentist
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}})
        << QStringList{u"fTasks#2 entry"_s} << dentist
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}})
        << day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(2, u"Gym"_s)}}}) << none;
    row("conversation: both added under one ID", kNoDay,
        day({{u"fConversations"_s, QVariantList{conversation(1, u"Anna"_s)}}}),
        day({{u"fConversations"_s, QVariantList{conversation(1, u"Ben"_s)}}}),
        day({{u"fConversations"_s, QVariantList{conversation(1, u"Anna"_s), conversation(2, u"Ben"_s)}}}));
    QTest::newRow("shopping: amount changed differently by both")
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 10)}}}) << false
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 12)}}})
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 14)}}})
        << QStringList{u"fShoppings#1 fTotalPurchaseAmount"_s}
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 12)}}})
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 14)}}})
        << day({{u"fShoppings"_s, QVariantList{shopping(1, u"Market"_s, 12)}}})
        << QStringList{u"fShoppings#1 fTotalPurchaseAmount"_s};
}

void TestDiaryMerge::cases() {
    QFETCH(QVariant, base);
    QFETCH(bool, twoWay);
    QFETCH(QVariant, ours);
    QFETCH(QVariant, theirs);
    QFETCH(QStringList, conflicts);
    QFETCH(QVariant, merged);
    QFETCH(QVariant, mergedTheirs);
    QFETCH(QVariant, mergedBoth);
    QFETCH(QStringList, oursKept);
    const auto baseDiary = diaryOf(base);
    const auto oursDiary = diaryOf(ours);
    const auto theirsDiary = diaryOf(theirs);
    const TDiary *baseOrNone = twoWay ? nullptr : baseDiary.get();

    const auto open = MergeDiaries(baseOrNone, *oursDiary, *theirsDiary);
    QCOMPARE(conflictList(open.conflicts), conflicts);
    QCOMPARE(open.OpenConflicts(), conflicts.size());
    QCOMPARE(DiaryText(open.merged), DiaryText(*diaryOf(merged)));
    if (!SameDayContent(*MakeDay<TDay>(kDate, ours.toMap()), *MakeDay<TDay>(kDate, theirs.toMap()))) {
        QCOMPARE(open.days.size(), size_t(1));
        QCOMPARE(open.days.front().kind == TDayMergeKind::Conflicts, !conflicts.isEmpty());
        QCOMPARE(open.days.front().removed, !merged.isValid());
    }

    const auto settledTheirs =
        MergeDiaries(baseOrNone, *oursDiary, *theirsDiary, ChooseAlways(TMergeSide::Theirs));
    QCOMPARE(settledTheirs.OpenConflicts(), 0);
    QCOMPARE(DiaryText(settledTheirs.merged), DiaryText(*diaryOf(mergedTheirs)));
    const auto settledBoth =
        MergeDiaries(baseOrNone, *oursDiary, *theirsDiary, ChooseAlways(TMergeSide::Both));
    QCOMPARE(DiaryText(settledBoth.merged), DiaryText(*diaryOf(mergedBoth)));
    QCOMPARE(conflictList(settledBoth.conflicts, true), oursKept);

    for (const auto *outcome : {&open, &settledTheirs, &settledBoth}) {
        for (const auto &mergedDay : outcome->merged.fDB) {
            QVERIFY(soundIDs(mergedDay->fTasks, mergedDay->fLastTaskID));
            QVERIFY(soundIDs(mergedDay->fConversations, mergedDay->fLastConversationID));
            QVERIFY(soundIDs(mergedDay->fShoppings, mergedDay->fLastShoppingID));
        }
    }
}

void TestDiaryMerge::mergingAgainChangesNothing() {
    QFETCH(QVariant, base);
    QFETCH(bool, twoWay);
    QFETCH(QVariant, ours);
    QFETCH(QVariant, theirs);
    const auto baseDiary = diaryOf(base);
    const auto oursDiary = diaryOf(ours);
    const auto theirsDiary = diaryOf(theirs);
    const TDiary *baseOrNone = twoWay ? nullptr : baseDiary.get();
    for (const TMergeSide side : {TMergeSide::Ours, TMergeSide::Theirs, TMergeSide::Both}) {
        const auto result = MergeDiaries(baseOrNone, *oursDiary, *theirsDiary, ChooseAlways(side));
        const QString once = DiaryText(result.merged);
        QCOMPARE(DiaryText(MergeDiaries(baseOrNone, result.merged, *theirsDiary, ChooseAlways(side)).merged),
                 once);
        QCOMPARE(DiaryText(MergeDiaries(baseOrNone, *oursDiary, result.merged, ChooseAlways(side)).merged),
                 once);
        // The result against itself, and against a side it descends from.
        QCOMPARE(DiaryText(MergeDiaries(&result.merged, result.merged, result.merged).merged), once);
        const auto again = MergeDiaries(oursDiary.get(), *oursDiary, result.merged);
        QCOMPARE(again.conflicts.size(), size_t(0));
        QCOMPARE(DiaryText(again.merged), once);
    }
}

void TestDiaryMerge::swappedSidesSwapTheOutcome() {
    QFETCH(QVariant, base);
    QFETCH(bool, twoWay);
    QFETCH(QVariant, ours);
    QFETCH(QVariant, theirs);
    const auto baseDiary = diaryOf(base);
    const auto oursDiary = diaryOf(ours);
    const auto theirsDiary = diaryOf(theirs);
    const TDiary *baseOrNone = twoWay ? nullptr : baseDiary.get();
    for (const TMergeSide side : {TMergeSide::Ours, TMergeSide::Theirs}) {
        const auto forward = MergeDiaries(baseOrNone, *oursDiary, *theirsDiary, ChooseAlways(side));
        const auto backward = MergeDiaries(baseOrNone, *theirsDiary, *oursDiary, ChooseAlways(swapped(side)));
        QCOMPARE(conflictList(backward.conflicts), conflictList(forward.conflicts));
        QCOMPARE(DiaryText(backward.merged, false), DiaryText(forward.merged, false));
    }
}

void TestDiaryMerge::daysAreListedInDateOrderWithHowTheyMerged() {
    // Five dates: unchanged, changed by theirs, deleted by ours, changed by
    // both in different fields, changed by both in one field.
    const auto date = [](int aDay) { return kDate + aDay; };
    const QVariantMap a{{u"fThoughts"_s, u"a"_s}};
    const QVariantMap b{{u"fThoughts"_s, u"b"_s}};
    TDiary base;
    TDiary ours;
    TDiary theirs;
    for (int i = 0; i < 5; ++i) {
        base.fDB.push_back(MakeDay<TDay>(date(i), a));
        if (i != 2)
            ours.fDB.push_back(MakeDay<TDay>(
                date(i), i == 3   ? QVariantMap{{u"fThoughts"_s, u"a"_s}, {u"fLunch"_s, u"soup"_s}}
                         : i == 4 ? QVariantMap{{u"fThoughts"_s, u"c"_s}}
                                  : a));
        theirs.fDB.push_back(
            MakeDay<TDay>(date(i), i == 3 ? QVariantMap{{u"fThoughts"_s, u"a"_s}, {u"fDinner"_s, u"rice"_s}}
                                   : i == 0 || i == 2 ? a
                                                      : b));
    }
    // The lists of the sides in another order: matched by date, not place.
    std::reverse(theirs.fDB.begin(), theirs.fDB.end());
    const auto outcome = MergeDiaries(&base, ours, theirs);
    QCOMPARE(outcome.days.size(), size_t(4));
    const std::vector<std::pair<TDayMergeKind, bool>> expected{{TDayMergeKind::Theirs, false},
                                                               {TDayMergeKind::Ours, true},
                                                               {TDayMergeKind::Combined, false},
                                                               {TDayMergeKind::Conflicts, false}};
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(outcome.days[i].date, date(int(i) + 1));
        QCOMPARE(outcome.days[i].kind, expected[i].first);
        QCOMPARE(outcome.days[i].removed, expected[i].second);
    }
    QCOMPARE(outcome.conflicts.size(), size_t(1));
    QCOMPARE(outcome.conflicts.front().date, date(4));
    QCOMPARE(outcome.merged.fDB.size(), size_t(4));
    for (size_t i = 1; i < outcome.merged.fDB.size(); ++i)
        QVERIFY(DayBefore(outcome.merged.fDB[i - 1]->fDate, outcome.merged.fDB[i]->fDate));
}

void TestDiaryMerge::countersStayAboveEveryIDOfTheSides() {
    // Theirs deleted task 3, the last one given; ours left the day alone: no
    // later task may be given 3 again.
    const auto base = diaryOf(day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(3, u"Gym"_s)}}}));
    const auto ours = diaryOf(day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s), task(3, u"Gym"_s)}}}));
    const auto theirs = diaryOf(day({{u"fTasks"_s, QVariantList{task(1, u"Dentist"_s, u"card"_s)}}}));
    const auto outcome = MergeDiaries(base.get(), *ours, *theirs);
    QCOMPARE(outcome.merged.fDB.size(), size_t(1));
    QCOMPARE(outcome.merged.fDB.front()->fTasks.size(), size_t(1));
    QCOMPARE(outcome.merged.fDB.front()->fLastTaskID, qint64(3));
    // And the other way round, with a counter above every ID.
    ours->fDB.front()->fLastTaskID = 9;
    QCOMPARE(MergeDiaries(base.get(), *theirs, *ours).merged.fDB.front()->fLastTaskID, qint64(9));
}

void TestDiaryMerge::daysMatchedWithNothingAreKept() {
    // A second day of a date and a day whose date is no number, as a file
    // may hold them: kept from both sides, once where they are alike.
    const auto ours = diaryOf(day({{u"fThoughts"_s, u"a"_s}}));
    ours->fDB.push_back(MakeDay<TDay>(kDate + 0.5, {{u"fThoughts"_s, u"second"_s}}));
    ours->fDB.push_back(MakeDay<TDay>(kNaN, {{u"fThoughts"_s, u"no date"_s}}));
    const auto theirs = diaryOf(day({{u"fThoughts"_s, u"a"_s}}));
    theirs->fDB.push_back(MakeDay<TDay>(kDate, {{u"fThoughts"_s, u"second"_s}}));
    theirs->fDB.push_back(MakeDay<TDay>(kDate - 1, {{u"fThoughts"_s, u"yesterday"_s}}));
    theirs->fDB.push_back(MakeDay<TDay>(kDate, {{u"fThoughts"_s, u"third"_s}}));
    const auto outcome = MergeDiaries(nullptr, *ours, *theirs);
    QStringList thoughts;
    for (const auto &merged : outcome.merged.fDB)
        thoughts << merged->fThoughts;
    QCOMPARE(thoughts, (QStringList{u"yesterday"_s, u"a"_s, u"second"_s, u"third"_s, u"no date"_s}));
    QVERIFY(outcome.conflicts.empty());
}

void TestDiaryMerge::classicDiariesMergeByTheirFields() {
    classic::TDiary base;
    classic::TDiary ours;
    classic::TDiary theirs;
    const auto add = [](classic::TDiary &aDiary, int aDay, const QVariantMap &aFields) {
        aDiary.fDB.push_back(MakeDay<classic::TDay>(kDate + aDay, aFields));
    };
    add(base, 0, {{u"fTasks"_s, u"dentist"_s}, {u"fTemperatureAtMorningAtLunch"_s, 36.6}});
    add(ours, 0, {{u"fTasks"_s, u"dentist, gym"_s}, {u"fTemperatureAtMorningAtLunch"_s, 36.6}});
    add(theirs, 0, {{u"fTasks"_s, u"dentist"_s}, {u"fTemperatureAtMorningAtLunch"_s, 37.1}});
    add(base, 1, {{u"fThoughts"_s, u"a"_s}});
    add(ours, 1, {{u"fThoughts"_s, u"b"_s}});
    add(theirs, 1, {{u"fThoughts"_s, u"c"_s}});
    add(theirs, 2, {{u"fWeather"_s, u"sunny"_s}});
    const auto outcome = MergeDiaries(&base, ours, theirs, ChooseAlways(TMergeSide::Both));
    QCOMPARE(outcome.merged.fDB.size(), size_t(3));
    QCOMPARE(outcome.merged.fDB[0]->fTasks, u"dentist, gym"_s);
    QCOMPARE(outcome.merged.fDB[0]->fTemperatureAtMorningAtLunch, 37.1);
    QCOMPARE(outcome.merged.fDB[1]->fThoughts, joined(u"b"_s, u"c"_s));
    QCOMPARE(outcome.merged.fDB[2]->fWeather, u"sunny"_s);
    QCOMPARE(conflictList(outcome.conflicts), QStringList{u"day fThoughts"_s});
}

void TestDiaryMerge::joinedTexts_data() {
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("joined");
    QTest::newRow("two texts") << u"a"_s << u"b"_s << joined(u"a"_s, u"b"_s);
    QTest::newRow("lines ending in a line break") << u"a\n"_s << u"b"_s << joined(u"a\n"_s, u"b"_s);
    QTest::newRow("ours empty") << QString() << u"b"_s << u"b"_s;
    QTest::newRow("theirs empty") << u"a"_s << QString() << u"a"_s;
    QTest::newRow("ours holds theirs") << joined(u"a"_s, u"b"_s) << u"b"_s << joined(u"a"_s, u"b"_s);
    QTest::newRow("theirs holds ours") << u"a"_s << joined(u"b"_s, u"a"_s) << joined(u"b"_s, u"a"_s);
    QTest::newRow("a join of joins") << joined(joined(u"a"_s, u"b"_s), u"c"_s) << joined(u"c"_s, u"a"_s)
                                     << joined(joined(u"a"_s, u"b"_s), u"c"_s);
    QTest::newRow("a part that only starts alike")
        << joined(u"a"_s, u"bc"_s) << u"b"_s << joined(joined(u"a"_s, u"bc"_s), u"b"_s);
    QTest::newRow("the separator inside a line is no joint")
        << (u"a "_s + kMergeSeparatorLine + u" b"_s) << u"b"_s
        << joined(u"a "_s + kMergeSeparatorLine + u" b"_s, u"b"_s);
}

void TestDiaryMerge::joinedTexts() {
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, joined);
    QCOMPARE(JoinTexts(ours, theirs), joined);
}

QTEST_GUILESS_MAIN(TestDiaryMerge)
#include "tst_diary_merge.moc"
