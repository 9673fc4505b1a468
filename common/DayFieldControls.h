#pragma once

// One row of a day-field table bound to the control that shows it: shows the
// day's value, takes the control's content back, and tells whether they
// differ. Both windows' GetData, SetData and change checks walk a list of
// these in table order, over their own day type (maplewick::TDay or
// maplewick::classic::TDay).

#include "model/DayFields.h"

#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace maplewick {

template <class Day> class TDayFieldControl {
public:
    // aControl must be the kind the field's type asks for: a QPlainTextEdit
    // or an editable QComboBox for a text, a QLineEdit for a number, a
    // QCheckBox for a flag. Throws std::logic_error when it is missing or
    // of another kind.
    TDayFieldControl(const TDayField<Day> &aField, QWidget *aControl);

    const TDayField<Day> &Field() const { return *fField; }
    QWidget *Control() const { return fControl; }
    // The number edit of the row, or nullptr for texts and flags.
    QLineEdit *NumberEdit() const { return fEdit; }

    void Show(const Day &aDay) const;
    // A number edit is read as the field's type: a decimal field as a
    // decimal whatever its key filter, a 32-bit field as an integer. A
    // plain-text edit that only shows the stored text's CR LF line breaks
    // as line feeds leaves the stored text as it is. Throws TConvertError
    // when a number edit's text is not a number.
    void Take(Day &aDay) const;
    // Decimal edits compare as numbers (a stored NaN always differs), integer
    // edits exactly, texts character for character (no-break spaces
    // included), with the line breaks as the edit shows them. Throws
    // TConvertError like Take.
    bool Differs(const Day &aDay) const;

private:
    const TDayField<Day> *fField;
    QWidget *fControl;
    QLineEdit *fEdit = nullptr;
    QPlainTextEdit *fText = nullptr;
    QComboBox *fCombo = nullptr;
    QCheckBox *fCheck = nullptr;
};

template <class Day> using TDayFieldControls = std::vector<TDayFieldControl<Day>>;

// Binds every row of aFields to the control under aRoot whose objectName the
// row names, in table order. Throws std::logic_error when one is missing.
template <class Day>
TDayFieldControls<Day> BindDayFieldControls(std::span<const TDayField<Day>> aFields, const QWidget &aRoot);

template <class Day> void ShowDayFields(const TDayFieldControls<Day> &aControls, const Day &aDay) {
    for (const TDayFieldControl<Day> &control : aControls)
        control.Show(aDay);
}

// Stops at a number edit that is not a number: the fields before it are
// taken, the ones after it are not.
template <class Day> void TakeDayFields(const TDayFieldControls<Day> &aControls, Day &aDay) {
    for (const TDayFieldControl<Day> &control : aControls)
        control.Take(aDay);
}

// Stops at the first difference, so a number edit that is not a number only
// fails when every field before it is unchanged.
template <class Day> bool DayFieldsDiffer(const TDayFieldControls<Day> &aControls, const Day &aDay) {
    for (const TDayFieldControl<Day> &control : aControls) {
        if (control.Differs(aDay))
            return true;
    }
    return false;
}

extern template class TDayFieldControl<TDay>;
extern template class TDayFieldControl<classic::TDay>;

} // namespace maplewick
