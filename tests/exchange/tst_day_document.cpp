// The neutral description of days that the three day exports render: which
// days of a range it holds and in what order, and which parts of a day, with
// what captions, values and units.

#include "exchange/DayDocument.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"

#include <QLocale>
#include <QTest>

using namespace maplewick;

namespace {

TDay &addDay(TDiary &aDiary, QDate aDate, QTime aTime = QTime(9, 30)) {
    aDiary.fDB.push_back(std::make_unique<TDay>(FromQDateTime(QDateTime(aDate, aTime))));
    return *aDiary.fDB.back();
}

QStringList headings(const TDaysDocument &aDocument) {
    QStringList list;
    for (const TDocDay &day : aDocument.days)
        list << day.heading;
    return list;
}

QStringList captions(const TDocDay &aDay) {
    QStringList list;
    for (const TDocPart &part : aDay.parts)
        list << PartCaption(part);
    return list;
}

template <class Kind> const Kind &part(const TDocDay &aDay, const QString &aCaption) {
    for (const TDocPart &part : aDay.parts) {
        if (PartCaption(part) == aCaption)
            return std::get<Kind>(part);
    }
    static const Kind none{};
    return none;
}

QStringList valueTexts(const TDocValues &aValues) {
    QStringList list;
    for (const TDocValue &value : aValues.values)
        list << value.caption + u'=' + value.value + (value.unit.isEmpty() ? QString() : u' ' + value.unit);
    return list;
}

} // namespace

class TestDayDocument : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void rangeHoldsFilledDaysInDateOrder() {
        TDiary diary;
        addDay(diary, QDate(2026, 4, 1)).fThoughts = "after";
        addDay(diary, QDate(2026, 3, 31), QTime(23, 59)).fThoughts = "last";
        addDay(diary, QDate(2026, 3, 10)); // empty
        addDay(diary, QDate(2026, 3, 1), QTime(0, 0)).fBreakfast = "first";
        addDay(diary, QDate(2026, 2, 28)).fThoughts = "before";
        addDay(diary, QDate(2026, 3, 12)).fWeatherUVIndex = 3;
        addDay(diary, QDate(2026, 3, 12)).fThoughts = "second of the date";

        const TDaysDocument document = DescribeDays(diary, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(document.title, QStringLiteral("Diary from 2026-03-01 to 2026-03-31"));
        QCOMPARE(headings(document), (QStringList{"2026-03-01 Sunday", "2026-03-12 Thursday",
                                                  "2026-03-12 Thursday", "2026-03-31 Tuesday"}));
        // Days of one date keep the diary's order.
        QCOMPARE(captions(document.days[1]), QStringList{"Weather"});
        QCOMPARE(captions(document.days[2]), (QStringList{"Weather", "Thoughts"})); // its weather reads 0
    }

    void rangeWithoutFilledDaysHasNoDays() {
        TDiary diary;
        addDay(diary, QDate(2026, 3, 5));
        const TDaysDocument document = DescribeDays(diary, QDate(2026, 3, 12), QDate(2026, 3, 12));
        QCOMPARE(document.title, QStringLiteral("Diary of 2026-03-12"));
        QVERIFY(document.days.empty());
        QVERIFY(DescribeDays(diary, QDate(2026, 3, 1), QDate(2026, 3, 31)).days.empty());
    }

    void dayPartsInReadingOrder() {
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 3, 12));
        TTask &task = AddTask(day);
        task.fFromTime = FromQTime(QTime(9, 0));
        task.fToTime = FromQTime(QTime(9, 45));
        task.fTask = "Dentist";
        task.fNotes = "Bring card";
        TShopping &shopping = AddShopping(day);
        shopping.fShop = "Market";
        shopping.fTotalPurchaseAmount = 12.5;
        day.fBreakfast = "Porridge";
        day.fTeeCoffeeTime = "Cake";
        day.fTemperatureAtMorning = 36.6;
        day.fOxygenSaturationAtMorning = 97;
        day.fHeartArrhythmiaSymbolAppearsAtEvening = true;
        day.fWeatherTemperatureMorning = -3;
        day.fWeatherPressure = 1013.5;
        day.fWeatherWindDirection = "North";
        day.fWeatherWindSpeed = 12;
        day.fThoughts = "Calm";
        day.fPicture = QByteArray("\xFF\xD8\xFF", 3);

        const TDocDay described = DescribeDay(day);
        QCOMPARE(captions(described), (QStringList{"Tasks", "Shopping", "Breakfast", "Afternoon snack/Tee",
                                                   "Morning", "Evening", "Weather", "Thoughts", "Picture"}));
        const auto &tasks = part<TDocTable>(described, "Tasks");
        QCOMPARE(tasks.columns, (QStringList{"From", "To", "Task", "Notes"}));
        QCOMPARE(tasks.rows.size(), size_t(1));
        QCOMPARE(tasks.rows[0], (QStringList{"9:00 AM", "9:45 AM", "Dentist", "Bring card"}));
        QCOMPARE(part<TDocTable>(described, "Shopping").rows[0].last(), QStringLiteral("12.5"));
        // Health readings of 0 and false flags are left out; units where the model has them.
        QCOMPARE(valueTexts(part<TDocValues>(described, "Morning")),
                 (QStringList{"Temperature=36.6", "Oxygen saturation=97 %"}));
        QCOMPARE(valueTexts(part<TDocValues>(described, "Evening")),
                 QStringList{"Heart arrhythmia symbol appears=Yes"});
        QCOMPARE(
            valueTexts(part<TDocValues>(described, "Weather")),
            (QStringList{"Temperature at morning=-3", "Temperature at afternoon=0",
                         "Temperature at evening=0", "Temperature at overnight=0", "Humidity=0 %",
                         "Pressure=1013.5 hPa", "Wind direction=North", "Wind speed=12 km/h", "UVIndex=0"}));
        QCOMPARE(part<TDocPicture>(described, "Picture").bytes, day.fPicture);
    }

    // A day of zeros: each weather value is a reading of 0 (a frosty
    // morning), each health reading of 0 one not taken, as in the charts.
    void zeroIsAReadingOfTheWeatherOnly() {
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 1, 12));
        day.fThoughts = "Frost";
        const TDocDay described = DescribeDay(day);
        QCOMPARE(captions(described), (QStringList{"Weather", "Thoughts"}));
        QCOMPARE(valueTexts(part<TDocValues>(described, "Weather")),
                 (QStringList{"Temperature at morning=0", "Temperature at afternoon=0",
                              "Temperature at evening=0", "Temperature at overnight=0", "Humidity=0 %",
                              "Pressure=0 hPa", "Wind speed=0 km/h", "UVIndex=0"}));
        for (const TDayField<TDay> &field : DayFields()) {
            if (!std::holds_alternative<QString TDay::*>(field.member) &&
                !std::holds_alternative<bool TDay::*>(field.member))
                QVERIFY2(ZeroMeansNotRead(field) != QByteArray(field.name).startsWith("fWeather"),
                         field.name);
        }
        classic::TDay classicDay(FromQDate(QDate(2023, 1, 12)));
        classicDay.fThoughts = "Frost";
        QCOMPARE(captions(DescribeDay(classicDay)), QStringList{"Thoughts"});
    }

    void decimalsFollowTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 3, 12));
        day.fWeightAtLunch = 70.25;
        QCOMPARE(valueTexts(part<TDocValues>(DescribeDay(day), "Afternoon")), QStringList{"Weight=70,25"});
    }

    void classicDay() {
        classic::TDiary diary;
        diary.fDB.push_back(std::make_unique<classic::TDay>(FromQDate(QDate(2023, 3, 7))));
        classic::TDay &day = *diary.fDB.back();
        day.fTasks = "Garden";
        day.fDinner = "Soup";
        day.fTemperatureAtMorningAtLunch = 37.1;
        day.fThoughts = "Tired";
        diary.fDB.push_back(std::make_unique<classic::TDay>(FromQDate(QDate(2023, 3, 8)))); // empty

        const TDaysDocument document = DescribeDays(diary, QDate(2023, 3, 1), QDate(2023, 3, 31));
        QCOMPARE(headings(document), QStringList{"2023-03-07 Tuesday"});
        QCOMPARE(captions(document.days[0]), (QStringList{"Tasks", "Dinner", "At Lunch", "Thoughts"}));
        QCOMPARE(part<TDocText>(document.days[0], "Tasks").text, QStringLiteral("Garden"));
        QCOMPARE(valueTexts(part<TDocValues>(document.days[0], "At Lunch")), QStringList{"Temperature=37.1"});
    }

    void textLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << "a" << QStringList{"a"};
        QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("LF and CR") << "a\nb\rc" << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines") << "\r\n\r\na\n" << QStringList{"", "", "a", ""};
        QTest::newRow("empty") << "" << QStringList{""};
    }
    void textLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QStringList got;
        for (QStringView line : TextLines(text))
            got << line.toString();
        QCOMPARE(got, lines);
    }
};

QTEST_GUILESS_MAIN(TestDayDocument)
#include "tst_day_document.moc"
