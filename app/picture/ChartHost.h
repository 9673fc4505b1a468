#pragma once

// What the chart pages need from the window that holds them: the open diary,
// the current day and the busy flag. The main window implements it with its
// members of the same names; tests use a small host of their own.

namespace maplewick {

struct TDay;
struct TDiary;

class TChartHost {
public:
    virtual ~TChartHost() = default;

    // The open diary and its current day; nullptr while none is open. (The
    // same signatures as the list pages' host, so one window serves both.)
    virtual const TDiary *Diary() const = 0;
    virtual TDay *CurrentDay() = 0;
    // The window's re-entrancy flag; the choice handlers run under it.
    virtual bool &Busy() = 0;
};

} // namespace maplewick
