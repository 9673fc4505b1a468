#pragma once

// What a list page needs from the window that holds it: the current day, the
// busy flag and the window's change tracking. The main window implements it
// with the members of the same names; tests use a small host of their own.

class QObject;

namespace maplewick {

struct TDay;

class TListPageHost {
public:
    virtual ~TListPageHost() = default;

    // The day shown, or nullptr while no diary is open.
    virtual TDay *CurrentDay() = 0;
    // The window's re-entrancy flag; every list handler runs under it.
    virtual bool &Busy() = 0;

    // Compares the controls with the current day and its entries and marks the
    // diary changed on a difference.
    virtual void CheckForChanges() = 0;
    virtual void SetDialogUpdated(bool aValue) = 0;
    // The commit run when focus leaves a number edit (here the amount edit).
    virtual void CatchEmptyNumberFieldsOnExit(QObject *aSender) = 0;
    // Change detection after a key release in a text edit.
    virtual void RichEditKeyUp(QObject *aSender) = 0;
};

} // namespace maplewick
