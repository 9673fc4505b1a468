#pragma once

// The Maplewick day's parts of the month report and the health-value CSV
// file (see DayTextExports.h); the classic day's are in classic/.

#include "exchange/DayTextExports.h"
#include "model/DayFields.h"
#include "utils/mwDateUtils.h"

namespace maplewick {

struct TMaplewickDayTexts {
    using Day = TDay;
    static std::span<const TDayField<TDay>> Readings() { return ReadingFields(); }
    static constexpr const auto &kTimesOfDay = maplewick::kTimesOfDay;
    static QString CsvDate(TDateTime aDate) { return TMWDateUtils::ToYearMonthDayStr(aDate); }
    static const char *ReportReadingLabel(size_t aIndex) { return ReadingNames(aIndex).reportLabel; }
    static constexpr const char *kHealthConditionLabel = "Health condition:";
    static void DayBlock(TTextFileWriter &aWriter, const TDay &aDay); // MonthReport.cpp
};

using TMaplewickTextExports = TDayTextExports<TMaplewickDayTexts>;

} // namespace maplewick
