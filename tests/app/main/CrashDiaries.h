#pragma once

// The diaries the crash test saves over one another: large enough that a
// save takes a while, each recognisable by its bytes.

#include "model/DateTimeConv.h"
#include "model/UnitDiary.h"
#include "utils/mwFileUtils.h"

#include <QDate>

#include <memory>

namespace maplewick::test {

inline TDiary CrashDiary(char aVariant, int aDays = 3000) {
    TDiary diary;
    const QString text = QString(400, QLatin1Char(aVariant));
    for (int i = 0; i < aDays; ++i) {
        auto day = std::make_unique<TDay>(FromQDate(QDate(2000, 1, 1).addDays(i)));
        day->fThoughts = text;
        day->fWeatherUVIndex = i;
        diary.fDB.push_back(std::move(day));
    }
    return diary;
}

// 12 March 2026, and a backup that does not pause.
inline TEnvironment CrashClock() {
    TEnvironment environment;
    const TDateTime now = FromQDate(QDate(2026, 3, 12)) + 0.5;
    environment.now = [now] { return now; };
    environment.sleep = [](int) {};
    return environment;
}

} // namespace maplewick::test
