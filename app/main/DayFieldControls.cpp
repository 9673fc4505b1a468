#include "DayFieldControls.h"

#include "PlainTextLines.h"
#include "mwNumberTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <type_traits>

namespace maplewick {

namespace {

template <class T> struct always_false : std::false_type {};

} // namespace

TDayFieldControl::TDayFieldControl(const TDayField<TDay> &aField, QWidget *aControl)
    : fField(&aField), fControl(aControl), fEdit(qobject_cast<QLineEdit *>(aControl)),
      fText(qobject_cast<QPlainTextEdit *>(aControl)), fCombo(qobject_cast<QComboBox *>(aControl)),
      fCheck(qobject_cast<QCheckBox *>(aControl)) {
    Q_ASSERT(aControl);
}

void TDayFieldControl::Show(const TDay &aDay) const {
    std::visit(
        [&](auto aMember) {
            using T = std::remove_cvref_t<decltype(aDay.*aMember)>;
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
            } else if constexpr (std::is_same_v<T, bool>) {
                fCheck->setChecked(value);
            } else {
                static_assert(always_false<T>::value, "a field type without a control");
            }
        },
        fField->member);
}

void TDayFieldControl::Take(TDay &aDay) const {
    std::visit(
        [&](auto aMember) {
            using T = std::remove_cvref_t<decltype(aDay.*aMember)>;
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
            } else if constexpr (std::is_same_v<T, bool>) {
                value = fCheck->isChecked();
            }
        },
        fField->member);
}

bool TDayFieldControl::Differs(const TDay &aDay) const {
    return std::visit(
        [&](auto aMember) -> bool {
            using T = std::remove_cvref_t<decltype(aDay.*aMember)>;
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

} // namespace maplewick
