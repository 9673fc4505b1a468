#pragma once

// How the exports of both programs name and print the readings of
// ReadingFields() and ClassicReadingFields(): the rows come eight per time of
// day, so the names go by a row's place within its time of day.

#include "model/DayFields.h"

#include <QString>

#include <array>
#include <span>

namespace maplewick {

struct TReadingNames {
    const char *column;      // CSV column and classic report label: "Heart Arrhythmia Symbol Appears"
    const char *reportLabel; // month report label: "Heart arrhythmia symbol appears"
    const char *caption;     // the day exports' label: "Pulse"
    const char *unit;        // the unit the day's model gives the reading, or ""
};

// The readings of one time of day (morning, afternoon or evening).
constexpr int kReadingsPerTimeOfDay = 8;

// How the Maplewick exports head the three times of day; the readings whose
// fields end "AtLunch" are the afternoon's.
inline constexpr std::array<const char *, 3> kTimesOfDay = {"Morning", "Afternoon", "Evening"};
// How both classic exports head them.
inline constexpr std::array<const char *, 3> kClassicTimesOfDay = {"At Morning", "At Lunch", "At Evening"};

// The names of the reading at aIndex of a readings table (0 to 23).
const TReadingNames &ReadingNames(size_t aIndex);

// The readings of one time of day (0 morning, 1 afternoon, 2 evening).
template <class Day>
std::span<const TDayField<Day>> ReadingsOfTimeOfDay(std::span<const TDayField<Day>> aReadings,
                                                    int aTimeOfDay) {
    return aReadings.subspan(static_cast<size_t>(aTimeOfDay) * kReadingsPerTimeOfDay, kReadingsPerTimeOfDay);
}

// The weather readings of a day as the month report lists them: its label,
// the field, and the unit the model gives it ("" when it gives none).
struct TWeatherReading {
    const char *label; // "Temperature at morning"
    const TDayField<TDay> *field;
    const char *unit;
};
std::span<const TWeatherReading> WeatherReadings();

// "Yes" or "No".
QString FlagText(bool aValue);

// A field's value as the exports print it: decimals in the general number
// format of the default locale, integers plainly, flags as "Yes" or "No".
template <class Day> QString FieldText(const Day &aDay, const TDayField<Day> &aField);

} // namespace maplewick
