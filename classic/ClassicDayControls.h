#pragma once

// The controls that show a classic day's plain fields, found under a window
// by the objectNames of the classic day-field table. Showing, taking and
// comparing a day walk the table in its order: texts in plain-text edits,
// readings in line edits, flags in check boxes.

#include "DayFields.h"
#include "UnitDiary.h"

#include <vector>

class QWidget;

namespace maplewick::classic {

class TDayControls {
public:
    // Every control the table names must exist under aRoot.
    explicit TDayControls(const QWidget &aRoot);

    // Controls := the day's fields.
    void show(const TDay &aDay) const;
    // The day's fields := the controls, in table order. A reading edit whose
    // text is not a number throws ConvertError; the fields before it are
    // taken already.
    void take(TDay &aDay) const;
    // Whether a control differs from its field, stopping at the first
    // difference; a reading edit reached that is not a number throws
    // ConvertError.
    bool differs(const TDay &aDay) const;

private:
    struct TBinding {
        const TDayField<TDay> *field;
        QWidget *control;
    };
    std::vector<TBinding> fBindings;
};

} // namespace maplewick::classic
