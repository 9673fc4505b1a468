#pragma once

// The merge of one day that both sides changed: field by field through the
// day's field table, the picture, and the entry lists by their IDs. Used by
// DiaryMerge.cpp only; the rules are described in merge/DiaryMerge.h.

#include "merge/DiaryMerge.h"
#include "merge/MergedText.h"
#include "model/DayFields.h"
#include "model/EntryRecords.h"
#include "utils/mwByteUtils.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

namespace maplewick {

// Values are the same when equal; two NaNs are the same value.
inline bool SameMergeValue(const QString &aValue, const QString &aOther) {
    return aValue == aOther;
}
inline bool SameMergeValue(double aValue, double aOther) {
    return aValue == aOther || (std::isnan(aValue) && std::isnan(aOther));
}
inline bool SameMergeValue(qint64 aValue, qint64 aOther) {
    return aValue == aOther;
}
inline bool SameMergeValue(qint32 aValue, qint32 aOther) {
    return aValue == aOther;
}
inline bool SameMergeValue(bool aValue, bool aOther) {
    return aValue == aOther;
}
inline bool SameMergeValue(const QByteArray &aValue, const QByteArray &aOther) {
    return TMWByteUtils::SameByteArray(aValue, aOther);
}

template <class Day> constexpr bool kHasEntries = std::is_same_v<Day, TDay>;

template <class Day> std::span<const TDayField<Day>> MergeFields() {
    if constexpr (std::is_same_v<Day, TDay>)
        return DayFields();
    else
        return ClassicDayFields();
}

// Calls aVisit(member, name) for each field of an entry but its ID.
template <class Entry, class Visit> void ForEachEntryValue(Visit &&aVisit) {
    using Record = TEntryRecord<Entry>;
    constexpr size_t count = std::tuple_size_v<std::remove_const_t<decltype(Record::members)>>;
    const auto visitAfterID = [&]<size_t... I>(std::index_sequence<I...>) {
        (aVisit(std::get<I + 1>(Record::members), Record::names[I + 1]), ...);
    };
    visitAfterID(std::make_index_sequence<count - 1>());
}

// Every field of the entries alike, their IDs aside.
template <class Entry> bool SameEntryContent(const Entry &aEntry, const Entry &aOther) {
    bool same = true;
    ForEachEntryValue<Entry>(
        [&](auto aMember, const char *) { same = same && SameMergeValue(aEntry.*aMember, aOther.*aMember); });
    return same;
}

// The same entries in the same order, IDs included.
template <class Entry> bool SameEntries(const TOwnedList<Entry> &aList, const TOwnedList<Entry> &aOther) {
    return std::equal(
        aList.begin(), aList.end(), aOther.begin(), aOther.end(),
        [](const auto &a, const auto &b) { return a->fID == b->fID && SameEntryContent(*a, *b); });
}

// Every field, the picture and the entries alike; the date's time of day
// and the ID counters do not count.
template <class Day> bool SameDayContent(const Day &aDay, const Day &aOther) {
    for (const auto &field : MergeFields<Day>()) {
        const bool same = std::visit(
            [&](auto aMember) { return SameMergeValue(aDay.*aMember, aOther.*aMember); }, field.member);
        if (!same)
            return false;
    }
    if constexpr (kHasEntries<Day>) {
        return SameMergeValue(aDay.fPicture, aOther.fPicture) && SameEntries(aDay.fTasks, aOther.fTasks) &&
               SameEntries(aDay.fConversations, aOther.fConversations) &&
               SameEntries(aDay.fShoppings, aOther.fShoppings);
    }
    return true;
}

template <class Entry> void CopyEntries(const TOwnedList<Entry> &aFrom, TOwnedList<Entry> &aTo) {
    aTo.reserve(aFrom.size());
    for (const auto &entry : aFrom)
        aTo.push_back(std::make_unique<Entry>(*entry));
}

// A whole copy of a day (texts and the picture share their data).
template <class Day> std::unique_ptr<Day> CopyOfMergedDay(const Day &aDay) {
    if constexpr (kHasEntries<Day>) {
        auto copy = std::make_unique<Day>(aDay.fDate);
        for (const auto &field : MergeFields<Day>())
            std::visit([&](auto aMember) { copy.get()->*aMember = aDay.*aMember; }, field.member);
        copy->fPicture = aDay.fPicture;
        copy->fLastTaskID = aDay.fLastTaskID;
        copy->fLastConversationID = aDay.fLastConversationID;
        copy->fLastShoppingID = aDay.fLastShoppingID;
        CopyEntries(aDay.fTasks, copy->fTasks);
        CopyEntries(aDay.fConversations, copy->fConversations);
        CopyEntries(aDay.fShoppings, copy->fShoppings);
        return copy;
    } else {
        return std::make_unique<Day>(aDay);
    }
}

// The highest of a list's IDs and its counter.
template <class Entry> qint64 HighestID(const TOwnedList<Entry> &aList, qint64 aCounter) {
    for (const auto &entry : aList)
        aCounter = std::max(aCounter, entry->fID);
    return aCounter;
}

// aDay's counters raised to aOther's (no ID of either is given again).
template <class Day> void RaiseCounters(Day &aDay, const Day *aOther) {
    if constexpr (kHasEntries<Day>) {
        if (!aOther)
            return;
        aDay.fLastTaskID = std::max(aDay.fLastTaskID, HighestID(aOther->fTasks, aOther->fLastTaskID));
        aDay.fLastConversationID = std::max(aDay.fLastConversationID,
                                            HighestID(aOther->fConversations, aOther->fLastConversationID));
        aDay.fLastShoppingID =
            std::max(aDay.fLastShoppingID, HighestID(aOther->fShoppings, aOther->fLastShoppingID));
    }
}

// Where a value is: the day's own field, or a field of the entry with an ID
// in a list.
struct TMergePlace {
    const char *list = nullptr; // nullptr: the day's own fields
    qint64 id = 0;
    const char *field = nullptr;

    QString Part() const {
        return list ? QLatin1String(list) + QLatin1Char('#') + QString::number(id) : QStringLiteral("day");
    }
};

template <class Day> class TDayMerger {
public:
    // aOursAbsent, aTheirsAbsent: that side has no such day (it deleted it);
    // its part is an empty day.
    TDayMerger(TDateTime aDate, const TConflictChooser &aChoose, std::vector<TMergeConflict> &aConflicts,
               bool aOursAbsent, bool aTheirsAbsent)
        : fDate(aDate), fChoose(aChoose), fConflicts(aConflicts), fOursAbsent(aOursAbsent),
          fTheirsAbsent(aTheirsAbsent) {}

    // aBase null: every difference is a conflict.
    std::unique_ptr<Day> Merge(const Day *aBase, const Day &aOurs, const Day &aTheirs) {
        auto day = std::make_unique<Day>(fDate);
        for (const auto &field : MergeFields<Day>()) {
            std::visit(
                [&](auto aMember) {
                    day.get()->*aMember = Value(aBase ? &(aBase->*aMember) : nullptr, aOurs.*aMember,
                                                aTheirs.*aMember, {.field = field.name});
                },
                field.member);
        }
        if constexpr (kHasEntries<Day>) {
            day->fPicture = Value(aBase ? &aBase->fPicture : nullptr, aOurs.fPicture, aTheirs.fPicture,
                                  {.field = "fPicture"});
            RaiseCounters(*day, &aOurs);
            RaiseCounters(*day, &aTheirs);
            RaiseCounters(*day, aBase);
            Entries(aBase ? &aBase->fTasks : nullptr, aOurs.fTasks, aTheirs.fTasks, day->fLastTaskID,
                    day->fTasks, "fTasks");
            Entries(aBase ? &aBase->fConversations : nullptr, aOurs.fConversations, aTheirs.fConversations,
                    day->fLastConversationID, day->fConversations, "fConversations");
            Entries(aBase ? &aBase->fShoppings : nullptr, aOurs.fShoppings, aTheirs.fShoppings,
                    day->fLastShoppingID, day->fShoppings, "fShoppings");
        }
        return day;
    }

    TDayMergeKind Kind() const {
        if (fConflicted)
            return TDayMergeKind::Conflicts;
        if (fTookTheirs)
            return fTookOurs ? TDayMergeKind::Combined : TDayMergeKind::Theirs;
        return TDayMergeKind::Ours;
    }

private:
    enum class TPick { Ours, Theirs, Conflict };

    template <class T> static TPick Pick(const T *aBase, const T &aOurs, const T &aTheirs) {
        if (SameMergeValue(aOurs, aTheirs))
            return TPick::Ours;
        if (aBase) {
            if (SameMergeValue(*aBase, aOurs))
                return TPick::Theirs;
            if (SameMergeValue(*aBase, aTheirs))
                return TPick::Ours;
        }
        if constexpr (std::is_same_v<T, QString>) {
            if (HoldsJoined(aOurs, aTheirs))
                return TPick::Ours;
            if (HoldsJoined(aTheirs, aOurs))
                return TPick::Theirs;
        }
        return TPick::Conflict;
    }

    // Records a conflict and asks the chooser; the entry stays in the list.
    TMergeConflict &Conflict(const TMergePlace &aPlace) {
        fConflicted = true;
        TMergeConflict &conflict = fConflicts.emplace_back();
        conflict.date = fDate;
        conflict.part = aPlace.Part();
        conflict.field = QLatin1String(aPlace.field);
        if (fChoose)
            conflict.choice = fChoose(conflict);
        return conflict;
    }

    template <class T> T Value(const T *aBase, const T &aOurs, const T &aTheirs, const TMergePlace &aPlace) {
        switch (Pick(aBase, aOurs, aTheirs)) {
        case TPick::Ours:
            fTookOurs = fTookOurs || !SameMergeValue(aOurs, aTheirs);
            return aOurs;
        case TPick::Theirs:
            fTookTheirs = true;
            return aTheirs;
        case TPick::Conflict:
            break;
        }
        TMergeConflict &conflict = Conflict(aPlace);
        switch (conflict.choice.value_or(TMergeSide::Ours)) {
        case TMergeSide::Ours:
            return aOurs;
        case TMergeSide::Theirs:
            return aTheirs;
        case TMergeSide::Both:
            break;
        }
        if constexpr (std::is_same_v<T, QString>) {
            return JoinTexts(aOurs, aTheirs);
        } else {
            if (fOursAbsent)
                return aTheirs;
            if (!fTheirsAbsent)
                conflict.oursKept = true;
            return aOurs;
        }
    }

    // Whether an entry that one side holds and the other deleted (or, without
    // a base, does not hold) stays: asked as a conflict of the whole entry.
    bool KeepsEntry(const char *aList, qint64 aID, bool aOursHoldsIt) {
        const TMergeConflict &conflict = Conflict({.list = aList, .id = aID, .field = "entry"});
        switch (conflict.choice.value_or(TMergeSide::Ours)) {
        case TMergeSide::Ours:
            return aOursHoldsIt;
        case TMergeSide::Theirs:
            return !aOursHoldsIt;
        case TMergeSide::Both:
            break;
        }
        return true;
    }

    template <class Entry>
    std::unique_ptr<Entry> MergedEntry(const Entry *aBase, const Entry &aOurs, const Entry &aTheirs,
                                       const char *aList) {
        auto entry = std::make_unique<Entry>();
        entry->fID = aOurs.fID;
        ForEachEntryValue<Entry>([&](auto aMember, const char *aName) {
            entry.get()->*aMember = Value(aBase ? &(aBase->*aMember) : nullptr, aOurs.*aMember,
                                          aTheirs.*aMember, {.list = aList, .id = aOurs.fID, .field = aName});
        });
        return entry;
    }

    template <class Entry> static QHash<qint64, const Entry *> ByID(const TOwnedList<Entry> &aList) {
        QHash<qint64, const Entry *> byID;
        byID.reserve(aList.size());
        for (const auto &entry : aList)
            byID.insert(entry->fID, entry.get()); // a repeated ID: the first entry
        return byID;
    }

    template <class Entry>
    static const Entry *Find(const QHash<qint64, const Entry *> &aByID, const Entry &aEntry) {
        return aByID.value(aEntry.fID, nullptr);
    }

    // aBase null: without a base (an entry on one side only is a conflict).
    // aCounter is the day's counter, already above every ID of the sides.
    template <class Entry>
    void Entries(const TOwnedList<Entry> *aBase, const TOwnedList<Entry> &aOurs,
                 const TOwnedList<Entry> &aTheirs, qint64 &aCounter, TOwnedList<Entry> &aMerged,
                 const char *aList) {
        if (SameEntries(aOurs, aTheirs)) {
            CopyEntries(aOurs, aMerged);
            return;
        }
        const QHash<qint64, const Entry *> base = aBase ? ByID(*aBase) : QHash<qint64, const Entry *>();
        const QHash<qint64, const Entry *> ours = ByID(aOurs);
        const QHash<qint64, const Entry *> theirs = ByID(aTheirs);
        const auto isFirst = [](const QHash<qint64, const Entry *> &aByID, const Entry &aEntry) {
            return Find(aByID, aEntry) == &aEntry;
        };
        const auto keep = [&](const Entry &aEntry) { aMerged.push_back(std::make_unique<Entry>(aEntry)); };
        for (const auto &entry : aOurs) {
            const Entry *other = isFirst(ours, *entry) ? Find(theirs, *entry) : nullptr;
            const Entry *was = isFirst(ours, *entry) ? Find(base, *entry) : nullptr;
            if (other && (was || !aBase)) {
                aMerged.push_back(MergedEntry(was, *entry, *other, aList));
            } else if (other) {
                // Both added an entry under this ID: ours keeps it (theirs,
                // when it is another, gets a fresh one below).
                keep(*entry);
                fTookOurs = fTookOurs || !SameEntryContent(*entry, *other);
            } else if (was && SameEntryContent(*was, *entry)) {
                fTookTheirs = true; // deleted by theirs
            } else if (!was && aBase) {
                keep(*entry); // added by ours
                fTookOurs = true;
            } else if (KeepsEntry(aList, entry->fID, true)) {
                keep(*entry);
            }
        }
        const auto oursHolds = [&](const Entry &aEntry) {
            return std::any_of(aOurs.begin(), aOurs.end(),
                               [&](const auto &entry) { return SameEntryContent(*entry, aEntry); });
        };
        for (const auto &entry : aTheirs) {
            const bool first = isFirst(theirs, *entry);
            const Entry *other = first ? Find(ours, *entry) : nullptr;
            const Entry *was = first ? Find(base, *entry) : nullptr;
            if (other && (was || !aBase))
                continue; // merged above
            if (oursHolds(*entry))
                continue; // the same entry, possibly under another ID
            if (other || !first) {
                // Added under an ID that ours gave to an entry of its own.
                auto added = std::make_unique<Entry>(*entry);
                added->fID = NextEntryID(aCounter);
                aMerged.push_back(std::move(added));
                fTookTheirs = true;
            } else if (was && SameEntryContent(*was, *entry)) {
                fTookOurs = true; // deleted by ours
            } else if (!was && aBase) {
                keep(*entry); // added by theirs
                fTookTheirs = true;
            } else if (KeepsEntry(aList, entry->fID, false)) {
                keep(*entry);
            }
        }
    }

    TDateTime fDate;
    const TConflictChooser &fChoose;
    std::vector<TMergeConflict> &fConflicts;
    bool fOursAbsent;
    bool fTheirsAbsent;
    bool fTookOurs = false;
    bool fTookTheirs = false;
    bool fConflicted = false;
};

} // namespace maplewick
