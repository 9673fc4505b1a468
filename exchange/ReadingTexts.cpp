#include "exchange/ReadingTexts.h"

#include "utils/mwNumberTexts.h"

#include <array>
#include <variant>

namespace maplewick {
namespace {

constexpr std::array<TReadingNames, kReadingsPerTimeOfDay> kNames = {{
    {"Temperature", "Temperature", "Temperature", ""},
    {"Puls", "Puls", "Pulse", ""},
    {"Heart Arrhythmia Symbol Appears", "Heart arrhythmia symbol appears", "Heart arrhythmia symbol appears",
     ""},
    {"Blood Pressure Sys", "Blood pressure Sys", "Blood pressure Sys", ""},
    {"Blood Pressure Dia", "Blood pressure Dia", "Blood pressure Dia", ""},
    {"Oxygen Saturation", "Oxygen saturation", "Oxygen saturation", "%"},
    {"Glucose Level", "Glucose level", "Glucose level", ""},
    {"Weight", "Weight", "Weight", ""},
}};

QString text(const QString &aValue) {
    return aValue;
}
QString text(double aValue) {
    return FloatToStr(aValue);
}
QString text(qint32 aValue) {
    return IntToStr(aValue);
}
QString text(bool aValue) {
    return FlagText(aValue);
}

} // namespace

std::span<const TWeatherReading> WeatherReadings() {
    const auto row = [](const char *aLabel, const char *aName, const char *aUnit) {
        return TWeatherReading{aLabel, FindDayField(aName), aUnit};
    };
    static const std::array<TWeatherReading, 10> rows = {{
        row("Temperature at morning", "fWeatherTemperatureMorning", ""),
        row("Temperature at afternoon", "fWeatherTemperatureAfternoon", ""),
        row("Temperature at evening", "fWeatherTemperatureEvening", ""),
        row("Temperature at overnight", "fWeatherTemperatureOvernight", ""),
        row("Humidity", "fWeatherHumidity", "%"),
        row("Pressure", "fWeatherPressure", "hPa"),
        row("Wind direction", "fWeatherWindDirection", ""),
        row("Wind speed", "fWeatherWindSpeed", "km/h"),
        row("UVIndex", "fWeatherUVIndex", ""),
        row("Moon phase", "fWeatherMoonPhase", ""),
    }};
    return rows;
}

const TReadingNames &ReadingNames(size_t aIndex) {
    return kNames[aIndex % kNames.size()];
}

QString FlagText(bool aValue) {
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

template <class Day> QString FieldText(const Day &aDay, const TDayField<Day> &aField) {
    return std::visit([&](auto member) { return text(aDay.*member); }, aField.member);
}

template QString FieldText<TDay>(const TDay &, const TDayField<TDay> &);
template QString FieldText<classic::TDay>(const classic::TDay &, const TDayField<classic::TDay> &);

} // namespace maplewick
