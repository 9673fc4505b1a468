#include "exchange/ReadingTexts.h"

#include "utils/mwNumberTexts.h"

#include <array>
#include <variant>

namespace maplewick {
namespace {

constexpr std::array<TReadingNames, kReadingsPerTimeOfDay> kNames = {{
    {"Temperature", "Temperature"},
    {"Puls", "Puls"},
    {"Heart Arrhythmia Symbol Appears", "Heart arrhythmia symbol appears"},
    {"Blood Pressure Sys", "Blood pressure Sys"},
    {"Blood Pressure Dia", "Blood pressure Dia"},
    {"Oxygen Saturation", "Oxygen saturation"},
    {"Glucose Level", "Glucose level"},
    {"Weight", "Weight"},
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
