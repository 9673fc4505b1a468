#pragma once

// A step of a diary's undo stack: the days a change touched as they were
// before and after it, named for the user ("Delete Task 'Dentist'"). Undo
// and redo put the kept days back by their dates, so a step still holds
// when its day went meanwhile (a save leaves empty days out) or another day
// was made: a day missing is made again at its place, a day the other side
// has none of is taken out. The diary's days keep their addresses where a
// day is there on both sides; its entries are new copies.
//
// A diary that holds a date twice (an old file) is changed at the date's
// first day.

#include "undo/DaysBefore.h"

#include <QDate>
#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <vector>

namespace maplewick {

class TDiaryStep : public QUndoCommand {
public:
    // After a change: the step from aBefore to the days as they are now, or
    // null when no day changed (nothing to undo). The change is done, so
    // the first redo (QUndoStack::push) leaves the diary as it is.
    static std::unique_ptr<TDiaryStep> After(TDiary &aDiary, TDaysBefore aBefore, const QString &aText);

    void undo() override;
    void redo() override;

    // The dates the step changes (the first is the day to show after undo
    // or redo): those of a few days in the order they were kept, every
    // date of a whole diary in the diary's order.
    std::vector<QDate> Dates() const;
    // Called after each undo and redo with the dates changed.
    void SetApplied(std::function<void(const std::vector<QDate> &)> aApplied) {
        fApplied = std::move(aApplied);
    }
    // Called with each day about to leave the diary, while it is still
    // there (whoever keeps days by their address lets go of it).
    void SetLeaving(std::function<void(const TDay &)> aLeaving) { fLeaving = std::move(aLeaving); }

private:
    struct TChange {
        QDate date;
        std::unique_ptr<TDay> before; // null: no day of the date
        std::unique_ptr<TDay> after;
    };

    TDiaryStep(TDiary &aDiary, std::vector<TChange> aChanges, const QString &aText);
    void Apply(bool aBefore);

    TDiary &fDiary;
    std::vector<TChange> fChanges;
    bool fDone = true;
    std::function<void(const std::vector<QDate> &)> fApplied;
    std::function<void(const TDay &)> fLeaving;
};

} // namespace maplewick
