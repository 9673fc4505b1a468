#include "common/DayFieldControls.h"

#include "common/PlainTextLines.h"
#include "utils/mwNumberTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace maplewick {

namespace {

template <class T> struct always_false : std::false_type {};

template <class Value> using ValueOf = std::remove_cvref_t<Value>;

std::logic_error noFittingControl(const char *aControl) {
    return std::logic_error(std::string("The window has no fitting control ") +
                            (aControl ? aControl : "(none)"));
}

} // namespace

template <class Day>
TDayFieldControl<Day>::TDayFieldControl(const TDayField<Day> &aField, QWidget *aControl)
    : fField(&aField), fControl(aControl), fEdit(qobject_cast<QLineEdit *>(aControl)),
      fText(qobject_cast<QPlainTextEdit *>(aControl)), fCombo(qobject_cast<QComboBox *>(aControl)),
      fCheck(qobject_cast<QCheckBox *>(aControl)) {
    const bool fits = std::visit(
        [this](auto aMember) {
            using T = ValueOf<decltype(std::declval<Day>().*aMember)>;
            if constexpr (std::is_same_v<T, QString>)
                return fText != nullptr || fCombo != nullptr;
            else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, qint32>)
                return fEdit != nullptr;
            else if constexpr (std::is_same_v<T, bool>)
                return fCheck != nullptr;
            else
                static_assert(always_false<T>::value, "a field type without a control");
        },
        aField.member);
    if (!fits)
        throw noFittingControl(aField.control);
}

template <class Day> void TDayFieldControl<Day>::Show(const Day &aDay) const {
    std::visit(
        [&](auto aMember) {
            using T = ValueOf<decltype(aDay.*aMember)>;
            const T &value = aDay.*aMember;
            if constexpr (std::is_same_v<T, QString>) {
                if (fText)
                    fText->setPlainText(value);
                else
                    fCombo->setCurrentText(value);
            } else if constexpr (std::is_same_v<T, double>) {
                fEdit->setText(FloatToStr(value));
            } else if constexpr (std::is_same_v<T, qint32>) {
                fEdit->setText(IntToStr(value));
            } else {
                fCheck->setChecked(value);
            }
        },
        fField->member);
}

template <class Day> void TDayFieldControl<Day>::Take(Day &aDay) const {
    std::visit(
        [&](auto aMember) {
            using T = ValueOf<decltype(aDay.*aMember)>;
            T &value = aDay.*aMember;
            if constexpr (std::is_same_v<T, QString>) {
                if (fText)
                    TakePlainText(*fText, value); // an unchanged text keeps its stored line breaks
                else
                    value = fCombo->currentText();
            } else if constexpr (std::is_same_v<T, double>) {
                value = StrToFloat(fEdit->text());
            } else if constexpr (std::is_same_v<T, qint32>) {
                value = StrToInt(fEdit->text());
            } else {
                value = fCheck->isChecked();
            }
        },
        fField->member);
}

template <class Day> bool TDayFieldControl<Day>::Differs(const Day &aDay) const {
    return std::visit(
        [&](auto aMember) -> bool {
            using T = ValueOf<decltype(aDay.*aMember)>;
            const T &value = aDay.*aMember;
            if constexpr (std::is_same_v<T, QString>) {
                if (fText)
                    return ShownPlainText(value) != PlainText(*fText);
                return value != fCombo->currentText();
            } else if constexpr (std::is_same_v<T, double>) {
                return !(StrToFloat(fEdit->text()) == value);
            } else if constexpr (std::is_same_v<T, qint32>) {
                return StrToInt(fEdit->text()) != value;
            } else {
                return fCheck->isChecked() != value;
            }
        },
        fField->member);
}

template <class Day>
TDayFieldControls<Day> BindDayFieldControls(std::span<const TDayField<Day>> aFields, const QWidget &aRoot) {
    TDayFieldControls<Day> controls;
    controls.reserve(aFields.size());
    for (const TDayField<Day> &field : aFields) {
        QWidget *control =
            field.control ? aRoot.findChild<QWidget *>(QString::fromLatin1(field.control)) : nullptr;
        controls.emplace_back(field, control);
    }
    return controls;
}

template class TDayFieldControl<TDay>;
template class TDayFieldControl<classic::TDay>;
template TDayFieldControls<TDay> BindDayFieldControls(std::span<const TDayField<TDay>>, const QWidget &);
template TDayFieldControls<classic::TDay> BindDayFieldControls(std::span<const TDayField<classic::TDay>>,
                                                               const QWidget &);

} // namespace maplewick
