#pragma once

// What a Maplewick document asks of the window that shows its diary: the day
// shown and what its form holds, and whether a command is half-way.

namespace maplewick {

struct TDay;

class TDiaryView {
public:
    virtual ~TDiaryView() = default;

    // The day the window shows, nullptr while it shows none. A save keeps
    // it even when it holds nothing.
    virtual const TDay *DayShown() const = 0;
    // Takes the form of the day shown into aDay as it stands, every field
    // that reads as its type, without failing: crash recovery keeps what is
    // being typed before it is taken into the day.
    virtual void TakeFormAsItStands(TDay &aDay) const = 0;
    // A command is half-way, so the diary may not be whole.
    virtual bool CommandRunning() const = 0;
    // What a save writes in place of the day shown, or nullptr for the day
    // as it is: a day the window filled by itself (a template nobody
    // touched) goes to the file as it was before.
    virtual const TDay *DaySavedInstead() const { return nullptr; }
};

} // namespace maplewick
