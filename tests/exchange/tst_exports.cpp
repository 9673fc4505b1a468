#include "exchange/ExportCommands.h"
#include "exchange/ExportFileNames.h"
#include "exchange/HealthValuesCsv.h"
#include "exchange/MonthReport.h"
#include "exchange/TextFileWriter.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

TDateTime date(int y, int m, int d) {
    return FromQDate(QDate(y, m, d));
}
TDateTime time(int h, int min) {
    return FromQTime(QTime(h, min));
}

// 7 March 2025 with every part filled and distinct readings; the texts break
// lines as the window stores them.
std::unique_ptr<TDay> fullDay() {
    auto day = std::make_unique<TDay>(date(2025, 3, 7) + time(8, 15));
    TTask &dentist = AddTask(*day);
    dentist = {dentist.fID, time(14, 30), time(15, 0), "Dentist", "Bring card"};
    TTask &call = AddTask(*day);
    call = {call.fID, time(9, 0), time(9, 15), "Call", ""};
    day->fWhatHappenedAdditionalyToTheTasks = "Walked to the lake";
    TConversation &talk = AddConversation(*day);
    talk = {talk.fID, time(10, 0), time(10, 30), "Anna", "The garden"};
    TShopping &bakery = AddShopping(*day);
    bakery = {bakery.fID, time(11, 0), time(11, 20), "Bakery", "", 12.5};
    TShopping &market = AddShopping(*day);
    market = {market.fID, time(16, 0), time(16, 45), "Market", "Apples\r\nPears", 23.75};
    day->fBreakfast = "Porridge";
    day->fLunch = "Soup";
    day->fTeeCoffeeTime = "Cake";
    day->fDinner = "Pasta";
    day->fTemperatureAtMorning = 36.6;
    day->fPulseAtMorning = 72;
    day->fHeartArrhythmiaSymbolAppearsAtMorning = true;
    day->fBloodPressureSysAtMorning = 120;
    day->fBloodPressureDiaAtMorning = 80;
    day->fOxygenSaturationAtMorning = 98;
    day->fGlucoseLevelAtMorning = 5.4;
    day->fWeightAtMorning = 70.5;
    day->fTemperatureAtLunch = 36.8;
    day->fPulseAtLunch = 75;
    day->fBloodPressureSysAtLunch = 125;
    day->fBloodPressureDiaAtLunch = 82;
    day->fOxygenSaturationAtLunch = 97;
    day->fGlucoseLevelAtLunch = 6.1;
    day->fWeightAtLunch = 70.25;
    day->fTemperatureAtEvening = 37.1;
    day->fPulseAtEvening = 68;
    day->fHeartArrhythmiaSymbolAppearsAtEvening = true;
    day->fBloodPressureSysAtEvening = 118;
    day->fBloodPressureDiaAtEvening = 79;
    day->fOxygenSaturationAtEvening = 96;
    day->fGlucoseLevelAtEvening = 0.00005;
    day->fWeightAtEvening = 80;
    day->fHealthCondition = "Fine";
    day->fWeatherTemperatureMorning = -7;
    day->fWeatherTemperatureAfternoon = 12;
    day->fWeatherTemperatureEvening = 9;
    day->fWeatherTemperatureOvernight = 3;
    day->fWeatherHumidity = 65;
    day->fWeatherPressure = 1013.25;
    day->fWeatherWindDirection = "NW";
    day->fWeatherWindSpeed = 15;
    day->fWeatherUVIndex = 4;
    day->fWeatherMoonPhase = "Full moon";
    day->fWeather = "Sunny";
    day->fThoughts = "A good day\r\nMore tomorrow";
    return day;
}

struct TwoDays {
    TwoDays() {
        diary.fDB.push_back(fullDay());
        diary.fDB.push_back(std::make_unique<TDay>(date(2025, 3, 8)));
        for (const auto &day : diary.fDB)
            days.push_back(day.get());
    }
    TDiary diary;
    TDaySelection days;
};

// The expected file: BOM, then the lines with CR LF. {L} and {S} stand for
// the long and short rules, {.} for the locale's decimal separator.
QByteArray expectedFile(QString aLines, const QString &aSeparator) {
    aLines.replace("{L}", QString(90, u'-')).replace("{S}", QString(39, u'-')).replace("{.}", aSeparator);
    return "\xEF\xBB\xBF" + aLines.toUtf8().replace("\n", "\r\n");
}

const char *const kReportOfTwoDays = R"({L}
2025-03-07 Friday
{L}
Tasks
{S}
14:30:00 15:00:00 Dentist
Bring card
09:00:00 09:15:00 Call
{S}
What else happened besides the tasks
{S}
Walked to the lake
{S}
Conversations
{S}
10:00:00 10:30:00 Anna
The garden
{S}
Shopping
{S}
11:00:00 11:20:00 Bakery
Total Purchase Amount: 12{.}5
16:00:00 16:45:00 Market
Apples
Pears
Total Purchase Amount: 23{.}75
{S}
Meals
{S}
Breakfast:
Porridge
Lunch:
Soup
Brunch:

Tee Coffee Time:
Cake
Dinner:
Pasta
{S}
Health
{S}
Morning
Temperature: 36{.}6
Puls: 72
Heart arrhythmia symbol appears: Yes
Blood pressure Sys: 120
Blood pressure Dia: 80
Oxygen saturation: 98
Glucose level: 5{.}4
Weight: 70{.}5
Afternoon
Temperature: 36{.}8
Puls: 75
Heart arrhythmia symbol appears: No
Blood pressure Sys: 125
Blood pressure Dia: 82
Oxygen saturation: 97
Glucose level: 6{.}1
Weight: 70{.}25
Evening
Temperature: 37{.}1
Puls: 68
Heart arrhythmia symbol appears: Yes
Blood pressure Sys: 118
Blood pressure Dia: 79
Oxygen saturation: 96
Glucose level: 5E-5
Weight: 80
Health condition:
Fine
{S}
Weather Today
{S}
Temperature at morning: -7
Temperature at afternoon: 12
Temperature at evening: 9
Temperature at overnight: 3
Humidity: 65
Pressure: 1013{.}25
Wind direction: NW
Wind speed: 15
UVIndex: 4
Moon phase: Full moon
Weather condition:
Sunny
{S}
Thoughts
{S}
A good day
More tomorrow

{L}
2025-03-08 Saturday
{L}
Tasks
{S}
{S}
What else happened besides the tasks
{S}

{S}
Conversations
{S}
{S}
Shopping
{S}
{S}
Meals
{S}
Breakfast:

Lunch:

Brunch:

Tee Coffee Time:

Dinner:

{S}
Health
{S}
Morning
Temperature: 0
Puls: 0
Heart arrhythmia symbol appears: No
Blood pressure Sys: 0
Blood pressure Dia: 0
Oxygen saturation: 0
Glucose level: 0
Weight: 0
Afternoon
Temperature: 0
Puls: 0
Heart arrhythmia symbol appears: No
Blood pressure Sys: 0
Blood pressure Dia: 0
Oxygen saturation: 0
Glucose level: 0
Weight: 0
Evening
Temperature: 0
Puls: 0
Heart arrhythmia symbol appears: No
Blood pressure Sys: 0
Blood pressure Dia: 0
Oxygen saturation: 0
Glucose level: 0
Weight: 0
Health condition:

{S}
Weather Today
{S}
Temperature at morning: 0
Temperature at afternoon: 0
Temperature at evening: 0
Temperature at overnight: 0
Humidity: 0
Pressure: 0
Wind direction:{blank}
Wind speed: 0
UVIndex: 0
Moon phase:{blank}
Weather condition:

{S}
Thoughts
{S}


)";

const char *const kHealthValuesOfTwoDays =
    "Date;Morning;Temperature;Puls;Heart Arrhythmia Symbol Appears;Blood Pressure Sys;Blood Pressure Dia;"
    "Oxygen Saturation;Glucose Level;Weight;Afternoon;Temperature;Puls;Heart Arrhythmia Symbol Appears;"
    "Blood Pressure Sys;Blood Pressure Dia;Oxygen Saturation;Glucose Level;Weight;Evening;Temperature;Puls;"
    "Heart Arrhythmia Symbol Appears;Blood Pressure Sys;Blood Pressure Dia;Oxygen Saturation;Glucose Level;"
    "Weight;\n"
    "2025-03-07;Morning;36{.}6;72;Yes;120;80;98;5{.}4;70{.}5;Afternoon;36{.}8;75;No;125;82;97;6{.}1;70{.}25;"
    "Evening;37{.}1;68;Yes;118;79;96;5E-5;80\n"
    "2025-03-08;Morning;0;0;No;0;0;0;0;0;Afternoon;0;0;No;0;0;0;0;0;Evening;0;0;No;0;0;0;0;0\n";

QByteArray written(void (*aWrite)(QIODevice &, const TDaySelection &), const TDaySelection &aDays) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aWrite(buffer, aDays);
    return buffer.data();
}

} // namespace

class TestExports : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void bytesOfTwoDays_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("decimal point") << QLocale(QLocale::English, QLocale::UnitedKingdom) << ".";
        QTest::newRow("decimal comma") << QLocale(QLocale::German, QLocale::Germany) << ",";
    }

    void bytesOfTwoDays() {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        QLocale::setDefault(locale);
        const TwoDays month;
        QString report = QString::fromUtf8(kReportOfTwoDays);
        report.replace("{blank}", " ");
        QCOMPARE(written(WriteMonthReport, month.days), expectedFile(report, separator));
        QCOMPARE(written(WriteHealthValues, month.days), expectedFile(kHealthValuesOfTwoDays, separator));
    }

    void textsKeepTheirLineBreaks() {
        TwoDays month;
        month.diary.fDB[0]->fThoughts = "one\ntwo\rthree";
        month.diary.fDB[0]->fTasks[0]->fNotes = QString::fromUtf8("B\u00e4r\n");
        const QByteArray report = written(WriteMonthReport, month.days);
        QVERIFY(report.contains("\r\none\ntwo\rthree\r\n"));
        QVERIFY(report.contains("\r\nB\xC3\xA4r\n\r\n09:00:00"));
    }

    void emptySelectionWritesOnlyTheByteOrderMark() {
        QCOMPARE(written(WriteMonthReport, {}), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(written(WriteHealthValues, {}), "\xEF\xBB\xBF" + HealthValuesHeader().toUtf8() + "\r\n");
    }

    void deviceFailureThrowsItsErrorText() {
        const TwoDays month;
        for (qint64 limit : {0, 3, 500}) {
            TFailDevice device(limit);
            try {
                WriteMonthReport(device, month.days);
                QFAIL("no error");
            } catch (const TFileError &error) {
                QCOMPARE(error.Message(), QString("device full"));
            }
        }
    }

    void fileWritersReplaceAtomically() {
        QTemporaryDir dir;
        const QString name = dir.filePath("2025-03-Diary.txt");
        const TwoDays month;
        WriteMonthReportFile(name, month.days);
        QCOMPARE(FileBytes(name), written(WriteMonthReport, month.days));
        WriteHealthValuesFile(name, month.days); // replaces the report
        QCOMPARE(FileBytes(name), written(WriteHealthValues, month.days));

        // A failure part-way leaves the previous file and no temporary behind.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WriteTextFile(name, [](TTextFileWriter &aWriter) {
                                     aWriter.WriteLine("half");
                                     throw std::runtime_error("stop");
                                 }));
        QCOMPARE(FileBytes(name), written(WriteHealthValues, month.days));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"2025-03-Diary.txt"});
    }

    void unwritableTargetThrowsFileError() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString name = dir.filePath("file/report.txt"); // a folder that is a file
        try {
            WriteMonthReportFile(name, {});
            QFAIL("no error");
        } catch (const TFileError &error) {
            QVERIFY(!error.Message().isEmpty());
        }
        QVERIFY(!QFile::exists(name));
    }

    void exportCommandsWriteTheChosenMonth() {
        QTemporaryDir dir;
        TwoDays month;
        month.diary.fDB.push_back(std::make_unique<TDay>(date(2025, 4, 1)));
        month.diary.fDB.push_back(std::make_unique<TDay>(date(2024, 3, 7)));
        const TDateTime picked = date(2025, 3, 20) + time(9, 0);

        QCOMPARE(ExportMonthReport(month.diary, picked, dir.filePath("report")), dir.filePath("report.txt"));
        QCOMPARE(FileBytes(dir.filePath("report.txt")), written(WriteMonthReport, month.days));
        QCOMPARE(ExportHealthValues(month.diary, picked, dir.filePath("values.CSV")),
                 dir.filePath("values.CSV.csv"));
        QCOMPARE(FileBytes(dir.filePath("values.CSV.csv")), written(WriteHealthValues, month.days));
    }

    void defaultFileNames() {
        QCOMPARE(DefaultMonthReportFileName(date(2025, 3, 7) + time(23, 59)), QString("2025-03-Diary.txt"));
        QCOMPARE(DefaultHealthValuesFileName(date(2025, 11, 30)), QString("2025-11-HealthValues.csv"));
    }

    void appendMissingExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "/d/report"
                              << ".txt"
                              << "/d/report.txt";
        QTest::newRow("present") << "/d/report.txt"
                                 << ".txt"
                                 << "/d/report.txt";
        QTest::newRow("other case") << "/d/report.TXT"
                                    << ".txt"
                                    << "/d/report.TXT.txt";
        QTest::newRow("inside the name") << "/d/notes.txt.old"
                                         << ".txt"
                                         << "/d/notes.txt.old";
        QTest::newRow("csv other case") << "values.CSV"
                                        << ".csv"
                                        << "values.CSV.csv";
        QTest::newRow("only the folder has it") << "/d/old.csv/values"
                                                << ".csv"
                                                << "/d/old.csv/values.csv";
    }

    void appendMissingExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, extension);
        QFETCH(QString, written);
        QCOMPARE(AppendMissingExtension(chosen, extension), written);
    }
};

QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
