#include "model/DayFields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace maplewick {
namespace {

constexpr int kAll = kCurrentVersion;
constexpr int kClassicAll = kClassicVersion;

// The 24 readings of either day type; only the lunch temperature's name
// differs between the two.
template <class Day>
std::array<TDayField<Day>, 24> readings(double Day::*aLunchTemperature, const char *aLunchName, int aLast) {
    constexpr int kV2 = kVersionArrhythmiaAndGlucose;
    using K = TKeyFilter;
    return {{
        {"fTemperatureAtMorning", &Day::fTemperatureAtMorning, 1, aLast, "EditTemperature1",
         "Temperature:", K::Decimal},
        {"fPulseAtMorning", &Day::fPulseAtMorning, 1, aLast, "EditPuls1", "Pulse:", K::Integer},
        {"fHeartArrhythmiaSymbolAppearsAtMorning", &Day::fHeartArrhythmiaSymbolAppearsAtMorning, kV2, aLast,
         "CheckBoxHeartArrhythmiaSymbolAppears1", "Heart arrhythmia symbol appears", K::None},
        {"fBloodPressureSysAtMorning", &Day::fBloodPressureSysAtMorning, 1, aLast, "EditBloodPressureSys1",
         "Blood pressure Sys:", K::Integer},
        {"fBloodPressureDiaAtMorning", &Day::fBloodPressureDiaAtMorning, 1, aLast, "EditBloodPressureDia1",
         "Blood pressure Dia:", K::Integer},
        {"fOxygenSaturationAtMorning", &Day::fOxygenSaturationAtMorning, 1, aLast, "EditOxygenSaturation1",
         "Oxygen saturation in %:", K::Integer},
        {"fGlucoseLevelAtMorning", &Day::fGlucoseLevelAtMorning, kV2, aLast, "EditGlucoseLevel1",
         "Glucose level:", K::Decimal},
        {"fWeightAtMorning", &Day::fWeightAtMorning, 1, aLast, "EditWeight1", "Weight:", K::Decimal},

        {aLunchName, aLunchTemperature, 1, aLast, "EditTemperature2", "Temperature:", K::Decimal},
        {"fPulseAtLunch", &Day::fPulseAtLunch, 1, aLast, "EditPuls2", "Pulse:", K::Integer},
        {"fHeartArrhythmiaSymbolAppearsAtLunch", &Day::fHeartArrhythmiaSymbolAppearsAtLunch, kV2, aLast,
         "CheckBoxHeartArrhythmiaSymbolAppears2", "Heart arrhythmia symbol appears", K::None},
        {"fBloodPressureSysAtLunch", &Day::fBloodPressureSysAtLunch, 1, aLast, "EditBloodPressureSys2",
         "Blood pressure Sys:", K::Integer},
        {"fBloodPressureDiaAtLunch", &Day::fBloodPressureDiaAtLunch, 1, aLast, "EditBloodPressureDia2",
         "Blood pressure Dia:", K::Integer},
        {"fOxygenSaturationAtLunch", &Day::fOxygenSaturationAtLunch, 1, aLast, "EditOxygenSaturation2",
         "Oxygen saturation in %:", K::Integer},
        {"fGlucoseLevelAtLunch", &Day::fGlucoseLevelAtLunch, kV2, aLast, "EditGlucoseLevel2",
         "Glucose level:", K::Decimal},
        {"fWeightAtLunch", &Day::fWeightAtLunch, 1, aLast, "EditWeight2", "Weight:", K::Decimal},

        {"fTemperatureAtEvening", &Day::fTemperatureAtEvening, 1, aLast, "EditTemperature3",
         "Temperature:", K::Decimal},
        {"fPulseAtEvening", &Day::fPulseAtEvening, 1, aLast, "EditPuls3", "Pulse:", K::Integer},
        {"fHeartArrhythmiaSymbolAppearsAtEvening", &Day::fHeartArrhythmiaSymbolAppearsAtEvening, kV2, aLast,
         "CheckBoxHeartArrhythmiaSymbolAppears3", "Heart arrhythmia symbol appears", K::None},
        {"fBloodPressureSysAtEvening", &Day::fBloodPressureSysAtEvening, 1, aLast, "EditBloodPressureSys3",
         "Blood pressure Sys:", K::Integer},
        {"fBloodPressureDiaAtEvening", &Day::fBloodPressureDiaAtEvening, 1, aLast, "EditBloodPressureDia3",
         "Blood pressure Dia:", K::Integer},
        {"fOxygenSaturationAtEvening", &Day::fOxygenSaturationAtEvening, 1, aLast, "EditOxygenSaturation3",
         "Oxygen saturation in %:", K::Integer},
        {"fGlucoseLevelAtEvening", &Day::fGlucoseLevelAtEvening, kV2, aLast, "EditGlucoseLevel3",
         "Glucose level:", K::Decimal},
        {"fWeightAtEvening", &Day::fWeightAtEvening, 1, aLast, "EditWeight3", "Weight:", K::Decimal},
    }};
}

template <class Row, size_t N> void append(std::vector<Row> &aRows, const std::array<Row, N> &aMore) {
    aRows.insert(aRows.end(), aMore.begin(), aMore.end());
}

std::vector<TDayField<TDay>> buildDayFields() {
    using K = TKeyFilter;
    std::vector<TDayField<TDay>> rows = {
        {"fWhatHappenedAdditionalyToTheTasks", &TDay::fWhatHappenedAdditionalyToTheTasks, 1, kAll,
         "RichEditWhatHappenedAdditionalyToTheTasks", "What else happened besides the tasks:", K::None},
        {"fBreakfast", &TDay::fBreakfast, 1, kAll, "RichEditBreakfast", "Breakfast:", K::None},
        {"fLunch", &TDay::fLunch, 1, kAll, "RichEditLunch", "Lunch:", K::None},
        {"fBrunch", &TDay::fBrunch, kVersionBrunch, kAll, "RichEditBrunch", "Brunch:", K::None},
        {"fTeeCoffeeTime", &TDay::fTeeCoffeeTime, kVersionTeeCoffeeTime, kAll, "RichEditTeeCoffeeTime",
         "Afternoon snack/Tee:", K::None},
        {"fDinner", &TDay::fDinner, 1, kAll, "RichEditDinner", "Dinner:", K::None},
    };
    append(rows, readings<TDay>(&TDay::fTemperatureAtLunch, "fTemperatureAtLunch", kAll));
    constexpr int kW = kVersionWeatherReadings;
    const std::array<TDayField<TDay>, 13> rest = {{
        {"fHealthCondition", &TDay::fHealthCondition, 1, kAll, "RichEditlHealthCondition", nullptr, K::None,
         "Health condition"},
        {"fWeatherHumidity", &TDay::fWeatherHumidity, kW, kAll, "EditWeatherHumidity",
         "Humidity %:", K::Integer},
        {"fWeatherMoonPhase", &TDay::fWeatherMoonPhase, kVersionMoonPhase, kAll, "ComboBoxWeatherMoonPhase",
         "Moon phase:", K::None},
        {"fWeatherPressure", &TDay::fWeatherPressure, kW, kAll, "EditWeatherPressure",
         "Pressure hPa:", K::Decimal},
        {"fWeatherTemperatureAfternoon", &TDay::fWeatherTemperatureAfternoon, kW, kAll,
         "EditWeatherTemperatureAfternoon", "Temperature:", K::SignedInteger},
        {"fWeatherTemperatureEvening", &TDay::fWeatherTemperatureEvening, kW, kAll,
         "EditWeatherTemperatureEvening", "Temperature:", K::SignedInteger},
        {"fWeatherTemperatureMorning", &TDay::fWeatherTemperatureMorning, kW, kAll,
         "EditWeatherTemperatureMorning", "Temperature:", K::SignedInteger},
        {"fWeatherTemperatureOvernight", &TDay::fWeatherTemperatureOvernight, kW, kAll,
         "EditWeatherTemperatureOvernight", "Temperature:", K::SignedInteger},
        {"fWeatherUVIndex", &TDay::fWeatherUVIndex, kW, kAll, "EditWeatherUVIndex", "UV Index:", K::Integer},
        {"fWeatherWindDirection", &TDay::fWeatherWindDirection, kW, kAll, "ComboBoxWeatherWindDirection",
         "Wind direction:", K::None},
        {"fWeatherWindSpeed", &TDay::fWeatherWindSpeed, kW, kAll, "EditWeatherWindSpeed",
         "Wind speed km/h: ", K::Integer},
        {"fWeather", &TDay::fWeather, 1, kAll, "RichEditWeatherToday", nullptr, K::None,
         "Weather condition today"},
        {"fThoughts", &TDay::fThoughts, 1, kAll, "RichEditThoughts", nullptr, K::None, "Thoughts"},
    }};
    append(rows, rest);
    return rows;
}

std::vector<TDayField<classic::TDay>> buildClassicDayFields() {
    using D = classic::TDay;
    using K = TKeyFilter;
    std::vector<TDayField<D>> rows = {
        {"fTasks", &D::fTasks, 1, kClassicAll, "RichEditTasks", "Tasks:", K::None},
        {"fWhatHappenedAdditionalyToTheTasks", &D::fWhatHappenedAdditionalyToTheTasks, 1, kClassicAll,
         "RichEditWhatHappenedAdditionalyToTheTasks", "What happened additionaly to the tasks:", K::None},
        {"fBreakfast", &D::fBreakfast, 1, kClassicAll, "RichEditBreakfast", "Breakfast:", K::None},
        {"fLunch", &D::fLunch, 1, kClassicAll, "RichEditLunch", "Lunch:", K::None},
        {"fDinner", &D::fDinner, 1, kClassicAll, "RichEditDinner", "Dinner:", K::None},
    };
    // The first edition labels its readings in its own words, and its oxygen
    // saturation edits take decimals.
    constexpr std::array<std::pair<const char *, TKeyFilter>, 8> kClassicReadingLooks = {{
        {"Temperature:", K::Decimal},
        {"Puls:", K::Integer},
        {"Heart arrhythmia symbol appears", K::None},
        {"Blood Pressure Sys:", K::Integer},
        {"Blood Pressure Dia:", K::Integer},
        {"Oxygen Saturation:", K::Decimal},
        {"Glucose level:", K::Decimal},
        {"Weight:", K::Decimal},
    }};
    auto classicReadings =
        readings<D>(&D::fTemperatureAtMorningAtLunch, "fTemperatureAtMorningAtLunch", kClassicAll);
    for (size_t i = 0; i < classicReadings.size(); ++i) {
        const auto &[caption, filter] = kClassicReadingLooks[i % kClassicReadingLooks.size()];
        classicReadings[i].caption = caption;
        classicReadings[i].filter = filter;
    }
    append(rows, classicReadings);
    const std::array<TDayField<D>, 3> rest = {{
        {"fHealthCondition", &D::fHealthCondition, 1, kClassicAll, "RichEditlHealthCondition",
         "Health Condition:", K::None},
        {"fWeather", &D::fWeather, 1, kClassicAll, "RichEditWeatherToday", "Weather Today:", K::None},
        {"fThoughts", &D::fThoughts, 1, kClassicAll, "RichEditThoughts", "Thoughts:", K::None},
    }};
    append(rows, rest);
    return rows;
}

constexpr size_t kFullReadingsStart = 6;
constexpr size_t kClassicReadingsStart = 5;

} // namespace

std::span<const TDayField<TDay>> DayFields() {
    static const std::vector<TDayField<TDay>> rows = buildDayFields();
    return rows;
}

std::span<const TDayField<classic::TDay>> ClassicDayFields() {
    static const std::vector<TDayField<classic::TDay>> rows = buildClassicDayFields();
    return rows;
}

std::span<const TDayField<TDay>> ReadingFields() {
    return DayFields().subspan(kFullReadingsStart, 24);
}

std::span<const TDayField<classic::TDay>> ClassicReadingFields() {
    return ClassicDayFields().subspan(kClassicReadingsStart, 24);
}

namespace {
template <class Day> bool isReading(std::span<const TDayField<Day>> aReadings, const TDayField<Day> &aField) {
    return std::any_of(aReadings.begin(), aReadings.end(),
                       [&](const TDayField<Day> &aReading) { return aReading.member == aField.member; });
}
} // namespace

bool ZeroMeansNotRead(const TDayField<TDay> &aField) {
    return isReading(ReadingFields(), aField);
}

bool ZeroMeansNotRead(const TDayField<classic::TDay> &aField) {
    return isReading(ClassicReadingFields(), aField);
}

const TDayField<TDay> *FindDayField(const char *aName) {
    for (const auto &row : DayFields()) {
        if (std::strcmp(row.name, aName) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace maplewick
