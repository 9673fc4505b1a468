#include "bench/BenchDiaries.h"

#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "tests/support/JpegEncoder.h"

#include <QString>

#include <random>
#include <type_traits>

namespace maplewick::bench {

namespace {

QString text100(int seed) {
    QString s = QStringLiteral("Entry %1: ").arg(seed);
    while (s.size() < 100)
        s += QStringLiteral("lorem ipsum ");
    s.truncate(100);
    return s;
}

} // namespace

std::unique_ptr<TDiary> textHeavyDiary(int aDays) {
    auto diary = std::make_unique<TDiary>();
    diary->fDB.reserve(size_t(aDays));
    for (int i = 0; i < aDays; ++i) {
        diary->fDB.push_back(std::make_unique<TDay>(10000.0 + i));
        TDay &day = *diary->fDB.back();
        for (QString *text :
             {&day.fWhatHappenedAdditionalyToTheTasks, &day.fBreakfast, &day.fLunch, &day.fBrunch,
              &day.fTeeCoffeeTime, &day.fDinner, &day.fHealthCondition, &day.fWeather, &day.fThoughts})
            *text = text100(i);
        day.fTemperatureAtMorning = 36.5;
        day.fWeatherWindDirection = QStringLiteral("North");
        for (int t = 0; t < 3; ++t) {
            TTask &task = AddTask(day);
            task.fTask = text100(t);
            task.fNotes = text100(i + t);
        }
        TConversation &conversation = AddConversation(day);
        conversation.fTitle = text100(i);
        conversation.fConversation = text100(i + 1);
        TShopping &shopping = AddShopping(day);
        shopping.fShop = text100(i);
        shopping.fShoppingList = text100(i + 2);
        shopping.fTotalPurchaseAmount = 12.5;
    }
    return diary;
}

std::unique_ptr<TDiary> pictureHeavyDiary() {
    auto diary = std::make_unique<TDiary>();
    for (int i = 0; i < 200; ++i) {
        diary->fDB.push_back(std::make_unique<TDay>(40000.0 + i));
        QByteArray picture(5 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype k = 0; k < picture.size(); k += 4096)
            picture[k] = char(i + k);
        diary->fDB.back()->fPicture = picture;
    }
    return diary;
}

namespace {

// A photo-like picture: smooth shading with fine grain, which JPEG keeps
// at about 1 MB in this size.
QByteArray photo() {
    std::mt19937 random(7);
    return test::EncodeJpeg({2400, 1600, 3, 88}, [&](std::span<JSAMPLE> aRow, int aY) {
        for (size_t x = 0; x < aRow.size(); x += 3) {
            const int grain = int(random() % 48);
            aRow[x] = JSAMPLE((x / 3 * 200 / 2400 + grain) % 256);
            aRow[x + 1] = JSAMPLE((aY * 180 / 1600 + grain) % 256);
            aRow[x + 2] = JSAMPLE((120 + grain) % 256);
        }
    });
}

} // namespace

std::unique_ptr<TDiary> yearOfFullDays() {
    auto diary = std::make_unique<TDiary>();
    const QByteArray picture = photo();
    const TDateTime first = FromQDate(QDate(2025, 1, 1));
    for (int i = 0; i < 365; ++i) {
        TDay &day = *diary->fDB.emplace_back(std::make_unique<TDay>(first + i + 0.5));
        int k = 0;
        for (const auto &row : DayFields()) {
            std::visit(
                [&](auto aMember) {
                    using Value = std::remove_reference_t<decltype(day.*aMember)>;
                    if constexpr (std::is_same_v<Value, QString>)
                        day.*aMember = text100(i + k);
                    else if constexpr (std::is_same_v<Value, bool>)
                        day.*aMember = (i + k) % 2;
                    else
                        day.*aMember = Value(20 + (i + k) % 50);
                },
                row.member);
            ++k;
        }
        for (int t = 0; t < 4; ++t) {
            TTask &task = AddTask(day);
            task.fFromTime = (8 + t) / 24.0;
            task.fToTime = (9 + t) / 24.0;
            task.fTask = text100(t);
            task.fNotes = text100(i + t);
        }
        AddConversation(day).fConversation = text100(i);
        TShopping &shopping = AddShopping(day);
        shopping.fShoppingList = text100(i + 1);
        shopping.fTotalPurchaseAmount = 12.5;
        if (i % 7 == 0)
            day.fPicture = picture;
    }
    return diary;
}

} // namespace maplewick::bench
