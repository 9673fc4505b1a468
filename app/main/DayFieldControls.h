#pragma once

// One row of the day-field table bound to the control that shows it: shows
// the day's value, takes the control's content back, and tells whether they
// differ. GetData, SetData and CheckForChanges walk a list of these.

#include "DayFields.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace maplewick {

class TDayFieldControl {
public:
    // aControl must be the kind the field's type asks for: a QPlainTextEdit
    // or an editable QComboBox for a text, a QLineEdit for a number, a
    // QCheckBox for a flag.
    TDayFieldControl(const TDayField<TDay> &aField, QWidget *aControl);

    const TDayField<TDay> &Field() const { return *fField; }
    QWidget *Control() const { return fControl; }
    // The number edit of the row, or nullptr for texts and flags.
    QLineEdit *NumberEdit() const { return fEdit; }

    void Show(const TDay &aDay) const;
    // Throws ConvertError when a number edit's text is not a number.
    void Take(TDay &aDay) const;
    // Decimal edits compare as numbers (a stored NaN always differs), integer
    // edits exactly, texts character for character. Throws ConvertError like
    // Take.
    bool Differs(const TDay &aDay) const;

private:
    const TDayField<TDay> *fField;
    QWidget *fControl;
    QLineEdit *fEdit = nullptr;
    QPlainTextEdit *fText = nullptr;
    QComboBox *fCombo = nullptr;
    QCheckBox *fCheck = nullptr;
};

} // namespace maplewick
