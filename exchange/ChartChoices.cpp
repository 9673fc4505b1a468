#include "exchange/ChartChoices.h"

#include "exchange/ReadingTexts.h"
#include "model/DateTimeConv.h"

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

namespace maplewick {
namespace {

std::vector<THealthValue> buildHealthValues() {
    const auto morning = ReadingsOfTimeOfDay(ReadingFields(), 0);
    const auto afternoon = ReadingsOfTimeOfDay(ReadingFields(), 1);
    const auto evening = ReadingsOfTimeOfDay(ReadingFields(), 2);
    std::vector<THealthValue> values;
    for (size_t i = 0; i < morning.size(); ++i) {
        if (!std::holds_alternative<double TDay::*>(morning[i].member))
            continue; // the arrhythmia flag is no value to plot
        QString item = QString::fromUtf8(morning[i].caption);
        if (item.endsWith(u':'))
            item.chop(1);
        values.push_back({item, {&morning[i], &afternoon[i], &evening[i]}});
    }
    return values;
}

std::vector<TWeatherValue> buildWeatherValues() {
    // The captions of the page do not tell the four temperatures apart, so
    // the items are listed here and tied to the table by field name.
    const std::array<std::pair<const char *, const char *>, 8> items = {{
        {"Temperature morning", "fWeatherTemperatureMorning"},
        {"Temperature afternoon", "fWeatherTemperatureAfternoon"},
        {"Temperature evening ", "fWeatherTemperatureEvening"},
        {"Temperature overnight", "fWeatherTemperatureOvernight"},
        {"Humidity %", "fWeatherHumidity"},
        {"Pressure hPa", "fWeatherPressure"},
        {"Wind speed km/h", "fWeatherWindSpeed"},
        {"UV Index", "fWeatherUVIndex"},
    }};
    std::vector<TWeatherValue> values;
    values.reserve(items.size());
    for (const auto &[item, field] : items)
        values.push_back({QString::fromUtf8(item), FindDayField(field)});
    return values;
}

} // namespace

std::span<const THealthValue> HealthValues() {
    static const std::vector<THealthValue> values = buildHealthValues();
    return values;
}

std::span<const TWeatherValue> WeatherValues() {
    static const std::vector<TWeatherValue> values = buildWeatherValues();
    return values;
}

QString HealthTitle(const THealthValue &aValue) {
    return QStringLiteral("Health value: ") + aValue.item.trimmed();
}

QString WeatherTitle(const TWeatherValue &aValue) {
    return QStringLiteral("Weather value: ") + aValue.item.trimmed();
}

double FieldNumber(const TDay &aDay, const TDayField<TDay> &aField) {
    if (const auto *member = std::get_if<double TDay::*>(&aField.member))
        return aDay.**member;
    if (const auto *member = std::get_if<qint32 TDay::*>(&aField.member))
        return aDay.**member;
    return std::numeric_limits<double>::quiet_NaN();
}

qreal ChartTime(const TDay &aDay) {
    return qreal(ToQDateTime(aDay.fDate).toMSecsSinceEpoch());
}

QList<QPointF> ChartPoints(const TDaySelection &aDays, const TDayField<TDay> &aField) {
    const bool zeroLeftOut = ZeroMeansNotRead(aField);
    QList<QPointF> points;
    points.reserve(qsizetype(aDays.size()));
    for (const TDay *day : aDays) {
        const double value = FieldNumber(*day, aField);
        if (!std::isfinite(value)) // a stored NaN or infinity has no place on an axis
            continue;
        if (value == 0 && zeroLeftOut)
            continue;
        points.append(QPointF(ChartTime(*day), value));
    }
    return points;
}

} // namespace maplewick
