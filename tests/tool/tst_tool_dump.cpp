// dump's output, byte for byte: a small diary with every kind of value pinned
// as a whole, and tables of strings, numbers and pictures checked against
// what Qt's own JSON and base64 writers make of them.

#include "model/DiaryWriter.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"
#include "tests/tool/ToolRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace maplewick;

namespace {

using test::RunTool;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Two days with a value of every kind, and texts that need escaping.
TDiary pinnedDiary() {
    TDiary diary;
    diary.fCopyright = QStringLiteral("notice \"q\" \\ \u00e9");
    TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(46093.5));
    day.fWhatHappenedAdditionalyToTheTasks = QStringLiteral("Tea\n\"hot\"\t\\/");
    day.fBreakfast = QString::fromUtf16(u"\u0001\u001f\u007f\b\f\r");
    day.fLunch = QString::fromUtf16(u"\u00e9\u20ac\U0001F600");
    day.fDinner = QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00);
    day.fTemperatureAtMorning = -kInf;
    day.fTemperatureAtLunch = kInf;
    day.fWeatherPressure = std::numeric_limits<double>::quiet_NaN();
    day.fPulseAtMorning = -0.0;
    day.fWeightAtMorning = 0.1;
    day.fGlucoseLevelAtMorning = 1.0 / 3;
    day.fWeightAtLunch = 1e20;
    day.fWeightAtEvening = std::numeric_limits<double>::denorm_min();
    day.fBloodPressureSysAtMorning = 1e15;
    day.fBloodPressureDiaAtMorning = 123456789012345678.0;
    day.fOxygenSaturationAtMorning = -2.5;
    day.fPulseAtEvening = std::numeric_limits<double>::max();
    day.fHeartArrhythmiaSymbolAppearsAtLunch = true;
    day.fWeatherHumidity = -7;
    day.fWeatherUVIndex = std::numeric_limits<qint32>::max();
    day.fWeatherTemperatureOvernight = std::numeric_limits<qint32>::min();
    day.fWeatherMoonPhase = QStringLiteral("Full Moon");
    day.fPicture = QByteArray("\xff\xd8\xff\xe0", 4);
    TTask &walk = AddTask(day);
    walk.fTask = QStringLiteral("Walk");
    walk.fFromTime = 1.0 / 3;
    walk.fToTime = 0.375;
    day.fLastTaskID = qint64(1) << 40;
    AddTask(day).fID = -3;
    AddConversation(day).fConversation = QStringLiteral("hello");
    AddShopping(day).fTotalPurchaseAmount = 3.25;
    TDay &empty = *diary.fDB.emplace_back(std::make_unique<TDay>(0.0));
    empty.fPicture = QByteArray(1, '\0');
    return diary;
}

classic::TDiary pinnedClassicDiary() {
    classic::TDiary diary;
    classic::TDay &day = *diary.fDB.emplace_back(std::make_unique<classic::TDay>(45000.25));
    day.fTasks = QStringLiteral("garden\r\n\"roses\"");
    day.fTemperatureAtMorningAtLunch = 36.6;
    day.fHeartArrhythmiaSymbolAppearsAtEvening = true;
    day.fThoughts = QString::fromUtf16(u"\u00fc\U0001F331");
    return diary;
}

// What dump printed for the diaries above before it streamed (with -0 kept
// as -0, which load reads back); it must not change.
const QByteArray kPinnedFull = QByteArrayLiteral(
    "{\"fileVersion\":10,\"fVersion\":10,\"fCopyright\":\"notice \\\"q\\\" \\\\ é\","
    "\"fDB\":[{\"fDate\":46093.5,"
    "\"fWhatHappenedAdditionalyToTheTasks\":\"Tea\\n\\\"hot\\\"\\t\\\\/\","
    "\"fBreakfast\":\"\\u0001\\u001f\177\\b\\f\\r\",\"fLunch\":\"é€😀\",\"fBrunch\":\"\","
    "\"fTeeCoffeeTime\":\"\",\"fDinner\":\"\\ud800x\\udc00\","
    "\"fTemperatureAtMorning\":\"-Infinity\",\"fPulseAtMorning\":-0,"
    "\"fHeartArrhythmiaSymbolAppearsAtMorning\":false,"
    "\"fBloodPressureSysAtMorning\":1000000000000000,"
    "\"fBloodPressureDiaAtMorning\":1.2345678901234568e+17,\"fOxygenSaturationAtMorning\":-2.5,"
    "\"fGlucoseLevelAtMorning\":0.33333333333333331,\"fWeightAtMorning\":0.10000000000000001,"
    "\"fTemperatureAtLunch\":\"Infinity\",\"fPulseAtLunch\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtLunch\":true,\"fBloodPressureSysAtLunch\":0,"
    "\"fBloodPressureDiaAtLunch\":0,\"fOxygenSaturationAtLunch\":0,\"fGlucoseLevelAtLunch\":0,"
    "\"fWeightAtLunch\":1e+20,\"fTemperatureAtEvening\":0,"
    "\"fPulseAtEvening\":1.7976931348623157e+308,"
    "\"fHeartArrhythmiaSymbolAppearsAtEvening\":false,\"fBloodPressureSysAtEvening\":0,"
    "\"fBloodPressureDiaAtEvening\":0,\"fOxygenSaturationAtEvening\":0,"
    "\"fGlucoseLevelAtEvening\":0,\"fWeightAtEvening\":4.9406564584124654e-324,"
    "\"fHealthCondition\":\"\",\"fWeatherHumidity\":-7,\"fWeatherMoonPhase\":\"Full Moon\","
    "\"fWeatherPressure\":\"NaN\",\"fWeatherTemperatureAfternoon\":0,"
    "\"fWeatherTemperatureEvening\":0,\"fWeatherTemperatureMorning\":0,"
    "\"fWeatherTemperatureOvernight\":-2147483648,\"fWeatherUVIndex\":2147483647,"
    "\"fWeatherWindDirection\":\"\",\"fWeatherWindSpeed\":0,\"fWeather\":\"\","
    "\"fThoughts\":\"\",\"fPicture\":\"/9j/4A==\",\"fLastTaskID\":1099511627777,"
    "\"fTasks\":[{\"fID\":1,\"fFromTime\":0.33333333333333331,\"fToTime\":0.375,"
    "\"fTask\":\"Walk\",\"fNotes\":\"\"},{\"fID\":-3,\"fFromTime\":0,"
    "\"fToTime\":0.00069444444444444447,\"fTask\":\"New Task\",\"fNotes\":\"\"}],"
    "\"fLastConversationID\":1,\"fConversations\":[{\"fID\":1,\"fFromTime\":0,"
    "\"fToTime\":0.00069444444444444447,\"fTitle\":\"New Conversation\","
    "\"fConversation\":\"hello\"}],\"fLastShoppingID\":1,\"fShoppings\":[{\"fID\":1,"
    "\"fFromTime\":0,\"fToTime\":0.00069444444444444447,\"fShop\":\"New Shop\","
    "\"fShoppingList\":\"\",\"fTotalPurchaseAmount\":3.25}]},{\"fDate\":0,"
    "\"fWhatHappenedAdditionalyToTheTasks\":\"\",\"fBreakfast\":\"\",\"fLunch\":\"\","
    "\"fBrunch\":\"\",\"fTeeCoffeeTime\":\"\",\"fDinner\":\"\",\"fTemperatureAtMorning\":0,"
    "\"fPulseAtMorning\":0,\"fHeartArrhythmiaSymbolAppearsAtMorning\":false,"
    "\"fBloodPressureSysAtMorning\":0,\"fBloodPressureDiaAtMorning\":0,"
    "\"fOxygenSaturationAtMorning\":0,\"fGlucoseLevelAtMorning\":0,\"fWeightAtMorning\":0,"
    "\"fTemperatureAtLunch\":0,\"fPulseAtLunch\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtLunch\":false,\"fBloodPressureSysAtLunch\":0,"
    "\"fBloodPressureDiaAtLunch\":0,\"fOxygenSaturationAtLunch\":0,\"fGlucoseLevelAtLunch\":0,"
    "\"fWeightAtLunch\":0,\"fTemperatureAtEvening\":0,\"fPulseAtEvening\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtEvening\":false,\"fBloodPressureSysAtEvening\":0,"
    "\"fBloodPressureDiaAtEvening\":0,\"fOxygenSaturationAtEvening\":0,"
    "\"fGlucoseLevelAtEvening\":0,\"fWeightAtEvening\":0,\"fHealthCondition\":\"\","
    "\"fWeatherHumidity\":0,\"fWeatherMoonPhase\":\"\",\"fWeatherPressure\":0,"
    "\"fWeatherTemperatureAfternoon\":0,\"fWeatherTemperatureEvening\":0,"
    "\"fWeatherTemperatureMorning\":0,\"fWeatherTemperatureOvernight\":0,\"fWeatherUVIndex\":0,"
    "\"fWeatherWindDirection\":\"\",\"fWeatherWindSpeed\":0,\"fWeather\":\"\","
    "\"fThoughts\":\"\",\"fPicture\":\"AA==\",\"fLastTaskID\":0,\"fTasks\":[],"
    "\"fLastConversationID\":0,\"fConversations\":[],\"fLastShoppingID\":0,\"fShoppings\":[]}]}"
    "\n");

const QByteArray kPinnedClassic = QByteArrayLiteral(
    "{\"fileVersion\":2,\"fVersion\":2,"
    "\"fCopyright\":\"Maplewick Classic diary file - Copyright (c) Orvalen\","
    "\"fDB\":[{\"fDate\":45000.25,\"fTasks\":\"garden\\r\\n\\\"roses\\\"\","
    "\"fWhatHappenedAdditionalyToTheTasks\":\"\",\"fBreakfast\":\"\",\"fLunch\":\"\","
    "\"fDinner\":\"\",\"fTemperatureAtMorning\":0,\"fPulseAtMorning\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtMorning\":false,\"fBloodPressureSysAtMorning\":0,"
    "\"fBloodPressureDiaAtMorning\":0,\"fOxygenSaturationAtMorning\":0,"
    "\"fGlucoseLevelAtMorning\":0,\"fWeightAtMorning\":0,"
    "\"fTemperatureAtMorningAtLunch\":36.600000000000001,\"fPulseAtLunch\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtLunch\":false,\"fBloodPressureSysAtLunch\":0,"
    "\"fBloodPressureDiaAtLunch\":0,\"fOxygenSaturationAtLunch\":0,\"fGlucoseLevelAtLunch\":0,"
    "\"fWeightAtLunch\":0,\"fTemperatureAtEvening\":0,\"fPulseAtEvening\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtEvening\":true,\"fBloodPressureSysAtEvening\":0,"
    "\"fBloodPressureDiaAtEvening\":0,\"fOxygenSaturationAtEvening\":0,"
    "\"fGlucoseLevelAtEvening\":0,\"fWeightAtEvening\":0,\"fHealthCondition\":\"\","
    "\"fWeather\":\"\",\"fThoughts\":\"ü🌱\"}]}"
    "\n");

const QByteArray kPinnedDamaged = QByteArrayLiteral(
    "{\"fileVersion\":10,\"fVersion\":10,\"fCopyright\":\"notice \\\"q\\\" \\\\ é\","
    "\"error\":\"the file is damaged or cut short after 1 day(s)\",\"fDB\":[{\"fDate\":46093.5,"
    "\"fWhatHappenedAdditionalyToTheTasks\":\"Tea\\n\\\"hot\\\"\\t\\\\/\","
    "\"fBreakfast\":\"\\u0001\\u001f\177\\b\\f\\r\",\"fLunch\":\"é€😀\",\"fBrunch\":\"\","
    "\"fTeeCoffeeTime\":\"\",\"fDinner\":\"\\ud800x\\udc00\","
    "\"fTemperatureAtMorning\":\"-Infinity\",\"fPulseAtMorning\":-0,"
    "\"fHeartArrhythmiaSymbolAppearsAtMorning\":false,"
    "\"fBloodPressureSysAtMorning\":1000000000000000,"
    "\"fBloodPressureDiaAtMorning\":1.2345678901234568e+17,\"fOxygenSaturationAtMorning\":-2.5,"
    "\"fGlucoseLevelAtMorning\":0.33333333333333331,\"fWeightAtMorning\":0.10000000000000001,"
    "\"fTemperatureAtLunch\":\"Infinity\",\"fPulseAtLunch\":0,"
    "\"fHeartArrhythmiaSymbolAppearsAtLunch\":true,\"fBloodPressureSysAtLunch\":0,"
    "\"fBloodPressureDiaAtLunch\":0,\"fOxygenSaturationAtLunch\":0,\"fGlucoseLevelAtLunch\":0,"
    "\"fWeightAtLunch\":1e+20,\"fTemperatureAtEvening\":0,"
    "\"fPulseAtEvening\":1.7976931348623157e+308,"
    "\"fHeartArrhythmiaSymbolAppearsAtEvening\":false,\"fBloodPressureSysAtEvening\":0,"
    "\"fBloodPressureDiaAtEvening\":0,\"fOxygenSaturationAtEvening\":0,"
    "\"fGlucoseLevelAtEvening\":0,\"fWeightAtEvening\":4.9406564584124654e-324,"
    "\"fHealthCondition\":\"\",\"fWeatherHumidity\":-7,\"fWeatherMoonPhase\":\"Full Moon\","
    "\"fWeatherPressure\":\"NaN\",\"fWeatherTemperatureAfternoon\":0,"
    "\"fWeatherTemperatureEvening\":0,\"fWeatherTemperatureMorning\":0,"
    "\"fWeatherTemperatureOvernight\":-2147483648,\"fWeatherUVIndex\":2147483647,"
    "\"fWeatherWindDirection\":\"\",\"fWeatherWindSpeed\":0,\"fWeather\":\"\","
    "\"fThoughts\":\"\",\"fPicture\":\"/9j/4A==\",\"fLastTaskID\":1099511627777,"
    "\"fTasks\":[{\"fID\":1,\"fFromTime\":0.33333333333333331,\"fToTime\":0.375,"
    "\"fTask\":\"Walk\",\"fNotes\":\"\"},{\"fID\":-3,\"fFromTime\":0,"
    "\"fToTime\":0.00069444444444444447,\"fTask\":\"New Task\",\"fNotes\":\"\"}],"
    "\"fLastConversationID\":1,\"fConversations\":[{\"fID\":1,\"fFromTime\":0,"
    "\"fToTime\":0.00069444444444444447,\"fTitle\":\"New Conversation\","
    "\"fConversation\":\"hello\"}],\"fLastShoppingID\":1,\"fShoppings\":[]}]}"
    "\n");

// The raw JSON text of every value of aMember in a dump, in day order.
QList<QByteArray> rawValues(const QByteArray &aJson, const QByteArray &aMember, const QByteArray &aNext) {
    QList<QByteArray> values;
    const QByteArray key = '"' + aMember + "\":";
    const QByteArray next = ",\"" + aNext + "\":";
    for (qsizetype at = aJson.indexOf(key); at >= 0; at = aJson.indexOf(key, at)) {
        at += key.size();
        const qsizetype end = aJson.indexOf(next, at);
        if (end < 0)
            break;
        values << aJson.mid(at, end - at);
    }
    return values;
}

} // namespace

class TestToolDump : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString path(const QString &aName) const { return fDir.filePath(aName); }

private slots:
    void pinned_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray full = test::WriteToBytes(pinnedDiary());
        QTest::newRow("Maplewick") << full << QStringList() << 0 << kPinnedFull;
        QTest::newRow("Classic") << test::WriteToBytes(pinnedClassicDiary()) << QStringList{"--classic"} << 0
                                 << kPinnedClassic;
        QTest::newRow("damaged") << full.left(full.size() - 300) << QStringList() << 1 << kPinnedDamaged;
    }
    void pinned() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, flags);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expected);
        QVERIFY(test::WriteFileBytes(path("pinned.Maplewick"), file));
        const auto run = RunTool(QStringList{"dump", path("pinned.Maplewick")} + flags);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, expected);
    }

    // Every string is escaped as Qt's JSON writer escapes it: each ASCII
    // code unit, characters of every UTF-8 length, lone and reversed
    // surrogates, and a long string of pseudo-random code units.
    void stringsAreEscapedAsJson() {
        QList<QString> samples;
        for (char16_t unit = 0; unit < 0x80; ++unit)
            samples << QString(QChar(unit)) + QStringLiteral("a");
        for (char16_t unit : {0x80, 0xff, 0x100, 0x7ff, 0x800, 0xd7ff, 0xe000, 0xfffd, 0xfffe, 0xffff})
            samples << QString(QChar(unit));
        samples << QString(QChar(0xd83d)) << QString(QChar(0xde00)) << QString::fromUtf16(u"\U0001F600")
                << QString(QChar(0xde00)) + QChar(0xd83d)
                << QString(QChar(0xd83d)) + QChar(0xd83d) + QChar(0xde00)
                << QStringLiteral("ends high ") + QChar(0xdbff);
        QString noise;
        quint32 state = 12345;
        for (int i = 0; i < 200000; ++i) {
            state = state * 1103515245 + 12345;
            // Mostly ASCII, as texts are, with every other range mixed in.
            const quint32 pick = state >> 16;
            noise += QChar(char16_t(pick % 4 == 0 ? pick : pick % 0x80));
        }
        samples << noise;

        TDiary diary;
        for (const QString &text : samples)
            diary.fDB.emplace_back(std::make_unique<TDay>(1.0))->fThoughts = text;
        WriteDiaryFile(path("texts.Maplewick"), diary);
        const auto run = RunTool({"dump", path("texts.Maplewick")});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> values = rawValues(run.out, "fThoughts", "fPicture");
        QCOMPARE(values.size(), samples.size());
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const QByteArray json = QJsonDocument(QJsonArray{samples[i]}).toJson(QJsonDocument::Compact);
            QCOMPARE(values[i], json.mid(1, json.size() - 2));
        }
    }

    // Every finite number is written with 17 significant digits, as
    // QByteArray::number does (but -0 keeps its sign); integral values take
    // no shortcut that differs.
    void numbersAreWrittenWithSeventeenDigits() {
        QList<double> samples = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.5,
                                 999999999999999.0,
                                 1e15,
                                 -1e15,
                                 1e16,
                                 1e17,
                                 9007199254740992.0,
                                 9007199254740994.0,
                                 123456789012345678.0,
                                 1e-5,
                                 1e-4,
                                 0.1,
                                 1.0 / 3,
                                 46093.999988425923,
                                 1e300,
                                 -1e-300,
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::lowest()};
        quint64 bits = 0x9e3779b97f4a7c15ULL;
        while (samples.size() < 2000) {
            bits ^= bits << 13;
            bits ^= bits >> 7;
            bits ^= bits << 17;
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value))
                samples << value;
            samples << double(qint64(bits >> 20) - (qint64(1) << 43)); // integral, either sign
        }
        TDiary diary;
        for (double value : samples) {
            TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(1.0));
            day.fTemperatureAtMorning = value;
        }
        WriteDiaryFile(path("numbers.Maplewick"), diary);
        const auto run = RunTool({"dump", path("numbers.Maplewick")});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> values = rawValues(run.out, "fTemperatureAtMorning", "fPulseAtMorning");
        QCOMPARE(values.size(), samples.size());
        for (qsizetype i = 0; i < samples.size(); ++i)
            QCOMPARE(values[i], samples[i] == 0 && std::signbit(samples[i])
                                    ? QByteArray("-0")
                                    : QByteArray::number(samples[i], 'g', 17));
    }

    // Pictures of every length around the sizes an encoder works in.
    void picturesAreBase64() {
        QList<qsizetype> sizes = {0, 1, 2, 3, 4, 5};
        for (qsizetype block :
             {qsizetype(1) << 16, qsizetype(3) << 16, qsizetype(1) << 20, qsizetype(3) << 20}) {
            for (qsizetype delta : {-2, -1, 0, 1, 2})
                sizes << block + delta;
        }
        TDiary diary;
        QList<QByteArray> pictures;
        for (qsizetype size : sizes) {
            QByteArray picture(size, Qt::Uninitialized);
            for (qsizetype i = 0; i < size; ++i)
                picture[i] = char((i * 7 + size) & 0xff);
            pictures << picture;
            diary.fDB.emplace_back(std::make_unique<TDay>(1.0))->fPicture = picture;
        }
        WriteDiaryFile(path("pictures.Maplewick"), diary);
        const auto run = RunTool({"dump", path("pictures.Maplewick")});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> values = rawValues(run.out, "fPicture", "fLastTaskID");
        QCOMPARE(values.size(), pictures.size());
        for (qsizetype i = 0; i < pictures.size(); ++i)
            QCOMPARE(values[i], '"' + pictures[i].toBase64() + '"');
    }
};

QTEST_GUILESS_MAIN(TestToolDump)
#include "tst_tool_dump.moc"
