// Undo and redo over the model: each kind of change taken back and done
// again leaves the diary byte for byte as it was, a deleted entry comes back
// with its ID, and a step still holds when its day went meanwhile.

#include "backups/DayRestore.h"
#include "exchange/TaskImport.h"
#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "tests/support/DiaryBytes.h"
#include "undo/DiaryStep.h"

#include <QBuffer>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <set>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kDay(2026, 12, 19);

TDay &dayOf(TDiary &aDiary, QDate aDate) {
    return aDiary.GetDay(FromQDate(aDate));
}

// Three days around kDay; kDay holds two tasks ("Dentist" is the second)
// and a picture.
TDiary smallDiary() {
    TDiary diary;
    dayOf(diary, kDay.addDays(-1)).fThoughts = "The day before";
    TDay &day = dayOf(diary, kDay);
    day.fThoughts = "Snow all day";
    day.fWeightAtMorning = 72.5;
    day.fPicture = QByteArray("\xff\xd8 not really a jpeg", 20);
    AddTask(day).fTask = "Walk";
    TTask &dentist = AddTask(day);
    dentist.fTask = "Dentist";
    dentist.fNotes = "Bring the card";
    dentist.fFromTime = FromQDateTime(QDateTime(kDay, QTime(9, 30)));
    AddConversation(day).fTitle = "Anna";
    dayOf(diary, kDay.addDays(1)).fBreakfast = "Porridge";
    return diary;
}

enum TChangeKind {
    kFields,
    kAddTask,
    kDeleteTask,
    kEditConversation,
    kSetPicture,
    kRemovePicture,
    kRestoreDay,
    kRestoreNewDay,
    kRestoreWhole,
    kImport,
};

// Makes the change of aKind to aDiary and returns what it touched before.
TDaysBefore change(TDiary &aDiary, int aKind) {
    if (aKind == kRestoreWhole) {
        TDaysBefore before = TDaysBefore::Whole(aDiary);
        TDiary backup;
        dayOf(backup, kDay.addDays(-1)).fThoughts = "The day before, as it was";
        dayOf(backup, kDay.addDays(-30)).fThoughts = "A month ago";
        RestoreDiary(aDiary, backup);
        return before;
    }
    if (aKind == kImport) {
        TDaysBefore before = TDaysBefore::Whole(aDiary);
        QByteArray tasks("title;start;end;note\n"
                         "Choir;2026-12-19 18:00:00;2026-12-19 19:00:00;\n"
                         "Presents;2026-12-24 10:00:00;2026-12-24 11:00:00;wrap them\n");
        QBuffer file(&tasks);
        file.open(QIODevice::ReadOnly);
        ImportTasks(aDiary, file, false);
        return before;
    }
    const QDate date = aKind == kRestoreNewDay ? kDay.addDays(5) : kDay;
    TDaysBefore before(aDiary, {date});
    TDay &day = dayOf(aDiary, date);
    switch (aKind) {
    case kFields:
        day.fThoughts += " and a walk";
        day.fWeightAtMorning = 72.1;
        break;
    case kAddTask:
        AddTask(day).fTask = "Choir";
        break;
    case kDeleteTask:
        day.fTasks.erase(day.fTasks.begin() + 1);
        break;
    case kEditConversation:
        day.fConversations.front()->fConversation = "About the holidays";
        break;
    case kSetPicture:
        day.fPicture = QByteArray("\xff\xd8 another picture", 19);
        break;
    case kRemovePicture:
        day.SetEmptyPicture();
        break;
    case kRestoreDay:
    case kRestoreNewDay: {
        TDay backupDay(FromQDate(date));
        backupDay.fThoughts = "From the backup";
        AddShopping(backupDay).fShop = "Market";
        RestoreDay(aDiary, date, &backupDay);
        break;
    }
    default:
        break;
    }
    return before;
}

} // namespace

class TestDiarySteps : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void deletedEntryComesBackWithItsID();
    void dayGoneMeanwhile();
    void unchangedDiaryMakesNoStep();
};

void TestDiarySteps::roundTrip_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::newRow("a day's fields") << int(kFields) << QList<QDate>{kDay};
    QTest::newRow("a task added") << int(kAddTask) << QList<QDate>{kDay};
    QTest::newRow("a task deleted") << int(kDeleteTask) << QList<QDate>{kDay};
    QTest::newRow("a conversation edited") << int(kEditConversation) << QList<QDate>{kDay};
    QTest::newRow("the picture set") << int(kSetPicture) << QList<QDate>{kDay};
    QTest::newRow("the picture removed") << int(kRemovePicture) << QList<QDate>{kDay};
    QTest::newRow("a day restored") << int(kRestoreDay) << QList<QDate>{kDay};
    QTest::newRow("a day restored the diary had not") << int(kRestoreNewDay) << QList<QDate>{kDay.addDays(5)};
    QTest::newRow("the whole diary restored")
        << int(kRestoreWhole) << QList<QDate>{kDay.addDays(-30), kDay.addDays(-1), kDay, kDay.addDays(1)};
    QTest::newRow("an import") << int(kImport) << QList<QDate>{kDay, kDay.addDays(5)};
}

void TestDiarySteps::roundTrip() {
    QFETCH(int, kind);
    TDiary diary = smallDiary();
    const QByteArray before = WriteToBytes(diary);
    TDaysBefore kept = change(diary, kind);
    const QByteArray after = WriteToBytes(diary);
    QVERIFY(after != before);

    QUndoStack stack;
    auto step = TDiaryStep::After(diary, std::move(kept), "the change");
    QVERIFY(step);
    // The days that leave the diary are named while they are still in it.
    std::set<const TDay *> named;
    step->SetLeaving([&](const TDay &aDay) {
        QVERIFY(std::ranges::any_of(diary.fDB, [&](const auto &aHeld) { return aHeld.get() == &aDay; }));
        named.insert(&aDay);
    });
    const auto undoneOrRedone = [&](auto aApply) {
        std::set<const TDay *> held;
        for (const auto &day : diary.fDB)
            held.insert(day.get());
        named.clear();
        aApply();
        for (const auto &day : diary.fDB)
            held.erase(day.get());
        return held == named;
    };
    const std::vector<QDate> changed = step->Dates();
    QList<QDate> dates(changed.begin(), changed.end());
    std::sort(dates.begin(), dates.end());
    QTEST(dates, "dates");
    stack.push(step.release());
    QCOMPARE(WriteToBytes(diary), after); // pushing does not do it twice

    for (int round = 0; round < 2; ++round) {
        QVERIFY(undoneOrRedone([&] { stack.undo(); }));
        QCOMPARE(WriteToBytes(diary), before);
        QVERIFY(undoneOrRedone([&] { stack.redo(); }));
        QCOMPARE(WriteToBytes(diary), after);
    }
}

void TestDiarySteps::deletedEntryComesBackWithItsID() {
    TDiary diary = smallDiary();
    TDay *const shown = &dayOf(diary, kDay);
    TDaysBefore kept = change(diary, kDeleteTask);
    QUndoStack stack;
    stack.push(TDiaryStep::After(diary, std::move(kept), "Delete Task 'Dentist'").release());
    QCOMPARE(stack.undoText(), "Delete Task 'Dentist'");
    QCOMPARE(shown->fTasks.size(), size_t(1));

    stack.undo();
    // The same day (a window showing it still does), the task back in its
    // place with its ID and the counter as it was.
    QCOMPARE(&dayOf(diary, kDay), shown);
    QCOMPARE(shown->fTasks.size(), size_t(2));
    QCOMPARE(shown->fTasks[1]->fTask, "Dentist");
    QCOMPARE(shown->fTasks[1]->fID, qint64(2));
    QCOMPARE(shown->fTasks[1]->fNotes, "Bring the card");
    QCOMPARE(AddTask(*shown).fID, qint64(3));
}

void TestDiarySteps::dayGoneMeanwhile() {
    TDiary diary = smallDiary();
    TDaysBefore kept = change(diary, kFields);
    QUndoStack stack;
    stack.push(TDiaryStep::After(diary, std::move(kept), "Edit Day").release());
    const QByteArray after = WriteToBytes(diary);
    // Something else took the day out (a save drops empty days), and made
    // another one.
    std::erase_if(diary.fDB, [](const auto &aDay) { return ToQDate(aDay->fDate) == kDay; });
    dayOf(diary, kDay.addDays(2));

    stack.undo();
    TDiary expected = smallDiary();
    dayOf(expected, kDay.addDays(2));
    QCOMPARE(WriteToBytes(diary), WriteToBytes(expected));
    stack.redo();
    diary.fDB.erase(diary.fDB.begin() + 3); // the made day again
    QCOMPARE(WriteToBytes(diary), after);
}

void TestDiarySteps::unchangedDiaryMakesNoStep() {
    TDiary diary = smallDiary();
    QVERIFY(!TDiaryStep::After(diary, TDaysBefore(diary, {kDay, kDay.addDays(9)}), "nothing"));
    // A day only looked at (made empty, as a window does) is no change either.
    TDaysBefore whole = TDaysBefore::Whole(diary);
    dayOf(diary, kDay.addDays(9));
    QVERIFY(!TDiaryStep::After(diary, std::move(whole), "looked"));
}

QTEST_GUILESS_MAIN(TestDiarySteps)
#include "tst_diary_steps.moc"
