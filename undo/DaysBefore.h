#pragma once

// The days a change of the diary is about to touch, kept as they were: the
// days of some dates (a day's fields, an entry, the picture, a day restored)
// or every day (the whole diary restored, an import, a merge). Copies share
// their texts and pictures with the diary's days, so keeping them is cheap.

#include "model/UnitDiary.h"

#include <QDate>

#include <memory>
#include <vector>

namespace maplewick {

class TDaysBefore {
public:
    // The diary's days of aDates; a date without a day is kept as none.
    TDaysBefore(const TDiary &aDiary, const std::vector<QDate> &aDates);
    // Every day of the diary.
    static TDaysBefore Whole(const TDiary &aDiary);

    struct TKept {
        QDate date;
        std::unique_ptr<TDay> day; // null: the diary had no day of the date
    };
    bool IsWhole() const { return fWhole; }
    std::vector<TKept> &Days() { return fDays; }

private:
    TDaysBefore() = default;

    bool fWhole = false;
    std::vector<TKept> fDays;
};

} // namespace maplewick
