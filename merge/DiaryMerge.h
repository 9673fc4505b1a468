#pragma once

// Joins two diaries of one day type that went apart from a common earlier
// version (the base): day by day, field by field, and entry by entry, the
// entries matched by their IDs within their day and kind. A pure function of
// the three diaries; what both sides changed differently is a conflict, which
// a chooser settles (this side's, the other's, or both) or leaves open.
//
// The rules, for a day and for each field and entry alike:
//   - the same on both sides: taken once;
//   - changed on one side only: that side's;
//   - added on one side: added (an entry whose ID the other side gave to an
//     entry of its own gets a fresh ID from the day's counter; an entry the
//     other side already holds, under any ID, is taken once);
//   - deleted on one side and unchanged on the other: deleted;
//   - deleted on one side and changed on the other: a conflict (for a day,
//     each of its fields and entries that the two sides hold differently);
//   - changed on both sides differently: a conflict, unless one side's text
//     already holds the other's as joined parts (a merge done before).
// A day holding nothing (the filled-day rule) counts as no day. Without a
// base every difference is a conflict, except a day that is empty on one
// side and filled on the other: the filled one is kept.

#include "model/UnitDiary.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace maplewick {

enum class TMergeSide {
    Ours,   // this side's value
    Theirs, // the other side's value
    // Both sides' texts, joined by a separator line. A number, a time, a
    // flag or a picture holds one value: ours is kept then (the conflict
    // says so), except where one side has no such day or entry at all.
    Both,
};

struct TMergeConflict {
    TDateTime date = 0;
    // "day" for the day's own fields, "fTasks#3" for the task with ID 3 (of
    // ours when the IDs differ), "fConversations#1", "fShoppings#2".
    QString part;
    // The field's model name ("fThoughts", "fPicture", "fNotes"); "entry"
    // when one side deleted an entry that the other changed (or, without a
    // base, holds an entry the other does not).
    QString field;
    std::optional<TMergeSide> choice; // none while the conflict is open
    bool oursKept = false;            // Both was chosen, and only ours could be kept
};

enum class TDayMergeKind {
    Ours,      // taken as this side has it
    Theirs,    // taken as the other side has it
    Combined,  // parts of both, without a conflict
    Conflicts, // holds at least one conflict
};

// A day the two sides hold differently, and how it was merged.
struct TMergedDay {
    TDateTime date = 0;
    TDayMergeKind kind = TDayMergeKind::Ours;
    bool removed = false; // the merged day holds nothing: it was deleted
};

template <class Diary> struct TMergeOutcome {
    // The days that hold something, in date order; an open conflict holds
    // ours' value (or ours' lack of an entry or day).
    Diary merged;
    std::vector<TMergeConflict> conflicts; // in date order
    std::vector<TMergedDay> days;          // in date order

    qsizetype OpenConflicts() const;
};

// Settles a conflict, or leaves it open (nullopt).
using TConflictChooser = std::function<std::optional<TMergeSide>(const TMergeConflict &)>;

// The line that stands between two texts joined by a merge.
inline const QString kMergeSeparatorLine = QStringLiteral("----------");

// aBase null: a two-way merge. Without aChoose every conflict stays open.
TMergeOutcome<TDiary> MergeDiaries(const TDiary *aBase, const TDiary &aOurs, const TDiary &aTheirs,
                                   const TConflictChooser &aChoose = {});
TMergeOutcome<classic::TDiary> MergeDiaries(const classic::TDiary *aBase, const classic::TDiary &aOurs,
                                            const classic::TDiary &aTheirs,
                                            const TConflictChooser &aChoose = {});

// A chooser that settles every conflict the same way.
TConflictChooser ChooseAlways(TMergeSide aSide);

} // namespace maplewick
