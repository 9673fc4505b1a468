#pragma once

// What the pages of the main window (the three lists, the picture, the two
// charts) need from the window that holds them: the open diary and its day
// shown, the busy flag, and the window's change tracking and commit. The main
// window implements it; tests and benchmarks use small hosts of their own.

class QObject;

namespace maplewick {

struct TDay;
struct TDiary;

class TPageHost {
public:
    virtual ~TPageHost() = default;

    // The open diary and its day shown; nullptr while none is open.
    virtual const TDiary *Diary() const = 0;
    virtual TDay *CurrentDay() = 0;
    // The window's re-entrancy flag; every page handler runs under it.
    virtual bool &Busy() = 0;

    // Compares the controls with the current day and its entries and marks
    // the diary changed on a difference.
    virtual void CheckForChanges() = 0;
    virtual void SetDialogUpdated(bool aValue) = 0;
    // The commit run when focus leaves a number edit (the shopping amount).
    virtual void CatchEmptyNumberFieldsOnExit(QObject *aSender) = 0;
    // Change detection after a key release in a text edit.
    virtual void RichEditKeyUp(QObject *aSender) = 0;
};

} // namespace maplewick
