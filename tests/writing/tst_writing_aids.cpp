// The day templates without a window: they fill only what a day leaves
// empty and come back from the settings.

#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "model/FilledDays.h"
#include "utils/mwSettings.h"
#include "writing/DayBytes.h"
#include "writing/DayTemplate.h"
#include "writing/TemplateSettings.h"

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

QTEST_GUILESS_MAIN(TestWritingAids)
#include "tst_writing_aids.moc"
