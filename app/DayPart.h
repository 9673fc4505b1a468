#pragma once

// One part of the day that the main window shows and edits: the day's own
// fields, the picture, and each of the three activity lists. The window holds
// its parts in one list, in the order the day is shown, taken and compared.

namespace maplewick {

struct TDay;

class TDayPart {
public:
    virtual ~TDayPart() = default;

    // Shows the part of aDay in its controls. The caller holds the busy flag,
    // so the change events of the controls do nothing.
    virtual void ShowDay(TDay &aDay) = 0;
    // Takes the controls into aDay. Throws TConvertError when a number text is
    // not a number; what came before it in the part is taken.
    virtual void TakeIntoDay(TDay &aDay) = 0;
    // Whether the controls differ from aDay. Throws TConvertError like
    // TakeIntoDay, unless a difference is found before the number.
    virtual bool Differs(const TDay &aDay) const = 0;
};

} // namespace maplewick
