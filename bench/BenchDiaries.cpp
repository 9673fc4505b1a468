#include "bench/BenchDiaries.h"

#include <QString>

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

std::unique_ptr<TDiary> textHeavyDiary() {
    auto diary = std::make_unique<TDiary>();
    for (int i = 0; i < kTextHeavyDays; ++i) {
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

} // namespace maplewick::bench
