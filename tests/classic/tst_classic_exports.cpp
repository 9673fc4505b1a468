// The classic month report and health-value CSV file, byte for byte, under a
// point and a comma locale; the classic date texts and proposed file names.

#include "classic/ClassicExports.h"
#include "exchange/DaySelection.h"
#include "model/DateTimeConv.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick::classic;

namespace maplewick::classic {
namespace {

TDateTime date(int y, int m, int d) {
    return FromQDate(QDate(y, m, d));
}

// 7 March 2023 with a distinct value in each reading; the lunch temperature
// is the oddly named field.
std::unique_ptr<TDay> filledDay() {
    auto day = std::make_unique<TDay>(date(2023, 3, 7) + 0.5);
    day->fTasks = "Walk the dog";
    day->fBreakfast = "Tea";
    day->fDinner = "Soup";
    day->fTemperatureAtMorning = 36.6;
    day->fPulseAtMorning = 72;
    day->fHeartArrhythmiaSymbolAppearsAtMorning = true;
    day->fBloodPressureSysAtMorning = 120;
    day->fBloodPressureDiaAtMorning = 80;
    day->fOxygenSaturationAtMorning = 97.5;
    day->fGlucoseLevelAtMorning = 5.4;
    day->fWeightAtMorning = 70.5;
    day->fTemperatureAtMorningAtLunch = 37.1;
    day->fGlucoseLevelAtLunch = 0.00005;
    day->fWeightAtEvening = 80;
    day->fHeartArrhythmiaSymbolAppearsAtEvening = true;
    day->fHealthCondition = "Fine";
    day->fWeather = "Sunny";
    day->fThoughts = "Good day";
    return day;
}

// A diary whose March days are stored out of order, with a day of April
// between them that the month must leave out.
TDiary marchDiary() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(date(2023, 3, 12)));
    diary.fDB.push_back(std::make_unique<TDay>(date(2023, 4, 7)));
    diary.fDB.push_back(filledDay());
    return diary;
}

TDaySelection march(const TDiary &aDiary) {
    TDaySelection days;
    SearchActualMonth(aDiary, days, 2023, 3);
    return days;
}

QByteArray lines(const QStringList &aLines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : aLines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QStringList filledDayBlock(const QString &aSeparator) {
    const QString longRule(90, u'-');
    const QString shortRule(39, u'-');
    const auto dec = [&](const char *aText) { return QString::fromLatin1(aText).replace(u'.', aSeparator); };
    return {longRule,
            "2023-3-7 Tuesday",
            longRule,
            "Tasks",
            shortRule,
            "Walk the dog",
            shortRule,
            "What happened additionaly to the tasks",
            shortRule,
            "",
            shortRule,
            "Meals",
            shortRule,
            "Breakfast:",
            "Tea",
            "Lunch:",
            "",
            "Dinner:",
            "Soup",
            shortRule,
            "Health",
            shortRule,
            "At Morning",
            "Temperature: " + dec("36.6"),
            "Puls: 72",
            "Heart Arrhythmia Symbol Appears: Yes",
            "Blood Pressure Sys: 120",
            "Blood Pressure Dia: 80",
            "Oxygen Saturation: " + dec("97.5"),
            "Glucose Level: " + dec("5.4"),
            "Weight: " + dec("70.5"),
            "At Lunch",
            "Temperature: " + dec("37.1"),
            "Puls: 0",
            "Heart Arrhythmia Symbol Appears: No",
            "Blood Pressure Sys: 0",
            "Blood Pressure Dia: 0",
            "Oxygen Saturation: 0",
            "Glucose Level: 5E-5",
            "Weight: 0",
            "At Evening",
            "Temperature: 0",
            "Puls: 0",
            "Heart Arrhythmia Symbol Appears: Yes",
            "Blood Pressure Sys: 0",
            "Blood Pressure Dia: 0",
            "Oxygen Saturation: 0",
            "Glucose Level: 0",
            "Weight: 80",
            "Health Condition:",
            "Fine",
            shortRule,
            "Weather Today",
            shortRule,
            "Sunny",
            shortRule,
            "Thoughts",
            shortRule,
            "Good day",
            ""};
}

} // namespace
} // namespace maplewick::classic

class TestClassicExports : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void dateTexts_data();
    void dateTexts();
    void exportFileNames_data();
    void exportFileNames();

    void monthReportByteForByte_data();
    void monthReportByteForByte();
    void emptyDayGetsWholeBlock();
    void healthValuesByteForByte_data();
    void healthValuesByteForByte();
    void filesAreReplaced();
};

void TestClassicExports::dateTexts_data() {
    QTest::addColumn<double>("dateTime");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withWeekday");
    QTest::newRow("7 March 2023") << date(2023, 3, 7) << "2023-3-7"
                                  << "2023-3-7 Tuesday";
    QTest::newRow("5 October, with a time of day") << date(2023, 10, 5) + 0.75 << "2023-10-5"
                                                   << "2023-10-5 Thursday";
    QTest::newRow("12 November 2023") << date(2023, 11, 12) << "2023-11-12"
                                      << "2023-11-12 Sunday";
}

void TestClassicExports::dateTexts() {
    QFETCH(double, dateTime);
    QFETCH(QString, text);
    QFETCH(QString, withWeekday);
    QCOMPARE(ToYearMonthDayStr(dateTime), text);
    QCOMPARE(ToYearMonthDayWeekdayStr(dateTime), withWeekday);
}

void TestClassicExports::exportFileNames_data() {
    QTest::addColumn<QString>("diaryFileName");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("report beside the diary") << "/home/me/diaries/my.Maplewick" << QDate(2023, 3, 7)
                                             << kMonthReportName << "/home/me/diaries/2023-3-Diary.txt";
    QTest::newRow("csv of a diary never saved")
        << "" << QDate(2023, 10, 5) << kHealthValuesName << "2023-10-HealthValues.csv";
}

void TestClassicExports::exportFileNames() {
    QFETCH(QString, diaryFileName);
    QFETCH(QDate, month);
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    QCOMPARE(ExportFileName(diaryFileName, month, name), proposed);
}

void TestClassicExports::monthReportByteForByte_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("point") << QLocale::c() << ".";
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << ",";
}

void TestClassicExports::monthReportByteForByte() {
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);
    const TDiary diary = marchDiary();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteMonthReport(buffer, march(diary));

    const QByteArray expected = lines(filledDayBlock(separator));
    // The filled day of the 7th comes first, then the empty 12th; April is not there.
    QVERIFY(buffer.data().startsWith(expected));
    const QByteArray rest = buffer.data().mid(expected.size());
    QVERIFY(rest.contains("\r\n2023-3-12 Sunday\r\n"));
    QVERIFY(!buffer.data().contains("2023-4-"));
}

void TestClassicExports::emptyDayGetsWholeBlock() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(date(2023, 3, 12)));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteMonthReport(buffer, march(diary));

    const QStringList got = QString::fromUtf8(buffer.data().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(got.size(), 61); // 60 lines, each ended by CR LF
    QCOMPARE(got.last(), QString());
    // An empty task text is an empty line between two short rules.
    const QString shortRule(39, u'-');
    QCOMPARE(got.mid(3, 4), QStringList({"Tasks", shortRule, "", shortRule}));
    QCOMPARE(got.count("Heart Arrhythmia Symbol Appears: No"), 3);
}

void TestClassicExports::healthValuesByteForByte_data() {
    monthReportByteForByte_data();
}

void TestClassicExports::healthValuesByteForByte() {
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);
    const TDiary diary = marchDiary();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteHealthValues(buffer, march(diary));

    const QString row7 = QStringLiteral("2023-3-7;At Morning;36.6;72;Yes;120;80;97.5;5.4;70.5;"
                                        "At Lunch;37.1;0;No;0;0;0;5E-5;0;At Evening;0;0;Yes;0;0;0;0;80")
                             .replace(u'.', separator);
    const QByteArray expected = lines(
        {"Date;At Morning;Temperature;Puls;Heart Arrhythmia Symbol Appears;Blood Pressure Sys;Blood Pressure "
         "Dia;"
         "Oxygen Saturation;Glucose Level;Weight;At Lunch;Temperature;Puls;Heart Arrhythmia Symbol Appears;"
         "Blood Pressure Sys;Blood Pressure Dia;Oxygen Saturation;Glucose Level;Weight;At "
         "Evening;Temperature;Puls;"
         "Heart Arrhythmia Symbol Appears;Blood Pressure Sys;Blood Pressure Dia;Oxygen Saturation;Glucose "
         "Level;"
         "Weight;",
         row7,
         "2023-3-12;At Morning;0;0;No;0;0;0;0;0;At Lunch;0;0;No;0;0;0;0;0;At Evening;0;0;No;0;0;0;0;0"});
    QCOMPARE(buffer.data(), expected);
}

void TestClassicExports::filesAreReplaced() {
    QTemporaryDir dir;
    const QString report = dir.filePath("2023-3-Diary.txt");
    const QString values = dir.filePath("2023-3-HealthValues.csv");
    for (const QString &name : {report, values}) {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(20000, '#'));
    }
    const TDiary diary = marchDiary();
    WriteMonthReportFile(report, march(diary));
    WriteHealthValuesFile(values, march(diary));

    for (const QString &name : {report, values}) {
        QFile written(name);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY2(!bytes.contains('#'), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestClassicExports)
#include "tst_classic_exports.moc"
