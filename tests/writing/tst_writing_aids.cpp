// The writing aids without a window: templates fill only what a day leaves
// empty and come back from the settings, the same date in earlier years
// (leap days included), and the writing streak.

#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "model/FilledDays.h"
#include "utils/mwSettings.h"
#include "writing/DayBytes.h"
#include "writing/DayTemplate.h"
#include "writing/OnThisDay.h"
#include "writing/TemplateSettings.h"
#include "writing/WritingStreak.h"

#include <QTest>

using namespace maplewick;

namespace {

const QString kKey = QStringLiteral("Software\\Test\\WritingAids");

TDateTime at(int aHour, int aMinute) {
    return FromQTime(QTime(aHour, aMinute));
}

// The usual day: breakfast, a morning weight and a choir rehearsal from
// 19:00 to 21:00.
TDay choirTemplate() {
    TDay day(0.0);
    day.fBreakfast = "Porridge";
    day.fWeightAtMorning = 72.5;
    TTask &task = AddTask(day);
    task.fTask = "Choir rehearsal";
    task.fFromTime = at(19, 0);
    task.fToTime = at(21, 0);
    task.fNotes = "Bring the scores";
    return day;
}

void addDay(TDiary &aDiary, QDate aDate, const QString &aThoughts, double aWeight = 0) {
    TDay &day = aDiary.GetDay(FromQDate(aDate));
    day.fThoughts = aThoughts;
    day.fWeightAtMorning = aWeight;
}

} // namespace

class TestWritingAids : public QObject {
    Q_OBJECT

private slots:
    void init();

    void templateFillsOnlyEmptyFields_data();
    void templateFillsOnlyEmptyFields();
    void templateEntriesJoinTheDay();
    void templateOfTheWeekday_data();
    void templateOfTheWeekday();
    void templatesComeBackFromTheSettings();
    void unreadableTemplateIsKeptAside();

    void onThisDay_data();
    void onThisDay();
    void onThisDaySnippetAndWeight();

    void writingStreak_data();
    void writingStreak();
};

void TestWritingAids::init() {
    if (const auto settings = OpenSettingsKey(kKey))
        settings->clear();
}

void TestWritingAids::templateFillsOnlyEmptyFields_data() {
    QTest::addColumn<QString>("breakfast");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("expectedBreakfast");
    QTest::addColumn<double>("expectedWeight");
    QTest::newRow("empty day") << "" << 0.0 << "Porridge" << 72.5;
    QTest::newRow("breakfast written") << "Eggs" << 0.0 << "Eggs" << 72.5;
    QTest::newRow("weight read") << "" << 80.0 << "Porridge" << 80.0;
    QTest::newRow("both there") << "Eggs" << 80.0 << "Eggs" << 80.0;
    // A blank is something the user typed.
    QTest::newRow("blank breakfast") << " " << 0.0 << " " << 72.5;
}

void TestWritingAids::templateFillsOnlyEmptyFields() {
    QFETCH(QString, breakfast);
    QFETCH(double, weight);
    TDay day(FromQDate(QDate(2026, 12, 16)));
    day.fBreakfast = breakfast;
    day.fWeightAtMorning = weight;
    QVERIFY(ApplyTemplate(choirTemplate(), day));
    QTEST(day.fBreakfast, "expectedBreakfast");
    QTEST(day.fWeightAtMorning, "expectedWeight");
    // What the template does not hold stays as it was.
    QCOMPARE(day.fLunch, QString());
    QCOMPARE(day.fPulseAtMorning, 0.0);
}

void TestWritingAids::templateEntriesJoinTheDay() {
    const QDate date(2026, 12, 16);
    TDay day(FromQDate(date));
    TTask &own = AddTask(day);
    own.fTask = "Dentist";
    own.fFromTime = at(9, 0);
    QVERIFY(ApplyTemplate(choirTemplate(), day));
    QCOMPARE(day.fTasks.size(), size_t(2));
    const TTask &choir = *day.fTasks.back();
    QCOMPARE(choir.fTask, QString("Choir rehearsal"));
    QCOMPARE(choir.fNotes, QString("Bring the scores"));
    QCOMPARE(ToQTime(choir.fFromTime), QTime(19, 0));
    QCOMPARE(ToQTime(choir.fToTime), QTime(21, 0));
    // Numbered by the day's counter, after the day's own entry.
    QCOMPARE(choir.fID, qint64(2));
    QCOMPARE(day.fLastTaskID, qint64(2));

    // Applied again, nothing is added or changed.
    const QByteArray once = DayBytes(day);
    QVERIFY(!ApplyTemplate(choirTemplate(), day));
    QCOMPARE(DayBytes(day), once);
}

void TestWritingAids::templateOfTheWeekday_data() {
    QTest::addColumn<bool>("mondayHeld");
    QTest::addColumn<bool>("allHeld");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected"); // the breakfast of the template used, "-" for none
    const QDate monday(2026, 12, 14);
    QTest::newRow("monday's on a monday") << true << true << monday << "Monday";
    QTest::newRow("all days' on a tuesday") << true << true << monday.addDays(1) << "All";
    QTest::newRow("all days' on a monday without its own") << false << true << monday << "All";
    QTest::newRow("none") << false << false << monday << "-";
}

void TestWritingAids::templateOfTheWeekday() {
    QFETCH(bool, mondayHeld);
    QFETCH(bool, allHeld);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    TDayTemplates templates;
    if (mondayHeld)
        templates.Slot(1).fBreakfast = "Monday";
    if (allHeld)
        templates.Slot(TDayTemplates::kAllDays).fBreakfast = "All";
    const TDay *used = templates.For(date);
    QCOMPARE(used ? used->fBreakfast : QString("-"), expected);
}

void TestWritingAids::templatesComeBackFromTheSettings() {
    TDayTemplates templates;
    templates.Slot(TDayTemplates::kAllDays) = choirTemplate();
    templates.Slot(7).fThoughts = "Sunday: a walk";
    templates.fApplyToNewDays = true;
    QVERIFY(StoreDayTemplates(kKey, templates));

    QString problem;
    const TDayTemplates read = ReadDayTemplates(kKey, &problem);
    QCOMPARE(problem, QString());
    QVERIFY(read.fApplyToNewDays);
    for (int slot = 0; slot < TDayTemplates::kSlots; ++slot)
        QCOMPARE(DayBytes(read.Slot(slot)), DayBytes(templates.Slot(slot)));
}

void TestWritingAids::unreadableTemplateIsKeptAside() {
    TDayTemplates templates;
    templates.Slot(2) = choirTemplate();
    QVERIFY(StoreDayTemplates(kKey, templates));
    const QByteArray damaged("not a diary");
    OpenSettingsKey(kKey)->setValue("DayTemplates/Template2", damaged);

    QString problem;
    const TDayTemplates read = ReadDayTemplates(kKey, &problem);
    QCOMPARE(problem, QString("The day template \"Tuesday\" could not be read and is not used."));
    QVERIFY(!IsDayFilled(read.Slot(2)));
    // Storing the templates again keeps the damaged bytes aside.
    QVERIFY(StoreDayTemplates(kKey, read));
    QCOMPARE(OpenSettingsKey(kKey)->value("DayTemplates/Template2Unreadable").toByteArray(), damaged);
}

void TestWritingAids::onThisDay_data() {
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QList<QDate>>("expected");
    QTest::addColumn<QList<bool>>("standIns");
    const QList<QDate> none;
    QTest::newRow("a plain date, newest first")
        << QDate(2026, 12, 19) << QList<QDate>{QDate(2025, 12, 19), QDate(2020, 12, 19)}
        << QList<bool>{false, false};
    QTest::newRow("the first year has nothing before it") << QDate(2020, 12, 19) << none << QList<bool>{};
    QTest::newRow("a leap day: other years give 28 February")
        << QDate(2028, 2, 29) << QList<QDate>{QDate(2027, 2, 28), QDate(2024, 2, 29), QDate(2023, 2, 28)}
        << QList<bool>{true, false, true};
    QTest::newRow("28 February of a leap year is only that date")
        << QDate(2028, 2, 28) << QList<QDate>{QDate(2027, 2, 28), QDate(2024, 2, 28), QDate(2023, 2, 28)}
        << QList<bool>{false, false, false};
    QTest::newRow("1 March") << QDate(2027, 3, 1) << QList<QDate>{QDate(2024, 3, 1)} << QList<bool>{false};
}

void TestWritingAids::onThisDay() {
    QFETCH(QDate, shown);
    QFETCH(QList<QDate>, expected);
    QFETCH(QList<bool>, standIns);
    TDiary diary;
    for (const QDate date :
         {QDate(2020, 12, 19), QDate(2025, 12, 19), QDate(2027, 12, 19), QDate(2023, 2, 28),
          QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2027, 2, 28), QDate(2028, 2, 28), QDate(2024, 3, 1)})
        addDay(diary, date, "Written on " + date.toString(Qt::ISODate));
    // An empty day of an earlier year does not count.
    diary.GetDay(FromQDate(QDate(2022, 12, 19)));
    diary.GetDay(FromQDate(QDate(2026, 3, 1)));

    const std::vector<TOnThisDay> found = OnThisDay(diary.fDB, shown);
    QList<QDate> dates;
    QList<bool> substitutes;
    for (const TOnThisDay &day : found) {
        dates << day.date;
        substitutes << day.leapDayStandIn;
    }
    QCOMPARE(dates, expected);
    QCOMPARE(substitutes, standIns);
}

void TestWritingAids::onThisDaySnippetAndWeight() {
    TDiary diary;
    addDay(diary, QDate(2025, 6, 1), "A long walk\nby the   river, and then tea with Anna in the garden",
           71.2);
    TDay &tasksOnly = diary.GetDay(FromQDate(QDate(2024, 6, 1)));
    AddTask(tasksOnly).fTask = "Dentist";
    const std::vector<TOnThisDay> found = OnThisDay(diary.fDB, QDate(2026, 6, 1), 30);
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].snippet, QString("A long walk by the river, and") + QChar(0x2026));
    QCOMPARE(found[0].morningWeight, 71.2);
    QCOMPARE(found[1].snippet, QString("Dentist"));
    QCOMPARE(found[1].morningWeight, 0.0);
}

void TestWritingAids::writingStreak_data() {
    QTest::addColumn<QList<int>>("daysBack"); // filled days, as days before today
    QTest::addColumn<int>("streak");
    QTest::newRow("nothing") << QList<int>{} << 0;
    QTest::newRow("today alone") << QList<int>{0} << 1;
    QTest::newRow("three days up to today") << QList<int>{0, 1, 2, 4} << 3;
    QTest::newRow("today not written yet") << QList<int>{1, 2} << 2;
    QTest::newRow("a gap yesterday breaks it") << QList<int>{2, 3} << 0;
    QTest::newRow("later days do not count") << QList<int>{-1, 0} << 1;
}

void TestWritingAids::writingStreak() {
    QFETCH(QList<int>, daysBack);
    const QDate today(2026, 3, 1); // the day after 28 February
    TDiary diary;
    for (int back : daysBack)
        addDay(diary, today.addDays(-back), "written");
    // Empty days between do not count.
    diary.GetDay(FromQDate(today.addDays(-3)));
    QTEST(WritingStreak(diary.fDB, today, [](const TDay &aDay) { return IsDayFilled(aDay); }), "streak");
}

QTEST_GUILESS_MAIN(TestWritingAids)
#include "tst_writing_aids.moc"
