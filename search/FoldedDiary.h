#pragma once

// The folded copy of a diary kept beside the model: one folded day per day,
// handed out newest day first, the day shown in a window searched as its
// form stands. A day is folded once; after Recheck (the window calls it
// whenever the days may have changed: a day shown, a diary opened) every
// day is checked again before it is searched, which costs no character
// comparison (StillHolds), and folded again when its texts changed. The
// checks can run in idle time (Prepare), so that a keystroke only scans.

#include "search/FoldedDay.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace maplewick {

using TFoldedDays = std::vector<std::shared_ptr<const TFoldedDay>>;

class TFoldedDiary {
public:
    // The days may have changed: check each again before it is searched.
    void Recheck() {
        ++fRound;
        fPrepared = 0;
    }

    // Brings the copy up to date with aDays and returns it, newest day first
    // (days of one date in list order). When aShown is set, the day it names
    // (its key) is searched with its texts instead of the stored ones.
    template <class Day>
    const TFoldedDays &Update(const TOwnedList<Day> &aDays,
                              std::shared_ptr<const TFoldedDay> aShown = nullptr);

    // Folds or checks the next aCount days, for idle time; false once every
    // day was.
    template <class Day> bool Prepare(const TOwnedList<Day> &aDays, qsizetype aCount);

    // Folds the texts of a day as a window's form shows them.
    std::shared_ptr<const TFoldedDay> FoldShown(const void *aKey, TDateTime aDate,
                                                std::vector<TFoldedText> aTexts) {
        return FoldTexts(aKey, aDate, std::move(aTexts), fFolder);
    }

    TTextFolder &Folder() { return fFolder; }

private:
    // What is kept of one day, in the order of the day list last seen.
    struct TKept {
        const void *key = nullptr;
        TDateTime date = 0;
        std::shared_ptr<const TFoldedDay> day;
        quint64 checked = 0; // the round of its last check
    };

    // Makes fKept follow the list's order, keeping what was folded; true
    // when the list changed.
    template <class Day> bool Follow(const TOwnedList<Day> &aDays);
    void Reorder(std::vector<const void *> aKeys);
    // Folds or checks the day when it waits for it; true when it was folded.
    template <class Day> bool BringUpToDate(TKept &aKept, const Day &aDay);
    void SortNewestFirst();

    TTextFolder fFolder;
    std::vector<TKept> fKept;
    quint64 fRound = 1;
    qsizetype fPrepared = 0;
    // The last list handed out, where each day of fKept stands in it, and
    // the stored texts of the day shown in their place.
    TFoldedDays fNewestFirst;
    std::vector<size_t> fNewestIndex;
    bool fNewestFirstValid = false;
    size_t fShownAt = 0;
    std::shared_ptr<const TFoldedDay> fShownStored;
};

template <class Day> bool TFoldedDiary::Follow(const TOwnedList<Day> &aDays) {
    bool same = fKept.size() == aDays.size();
    for (size_t i = 0; same && i < aDays.size(); ++i)
        same = fKept[i].key == aDays[i].get();
    if (same)
        return false;
    std::vector<const void *> keys;
    keys.reserve(aDays.size());
    for (const auto &day : aDays)
        keys.push_back(day.get());
    Reorder(std::move(keys));
    return true;
}

template <class Day> bool TFoldedDiary::BringUpToDate(TKept &aKept, const Day &aDay) {
    if (aKept.day && (aKept.checked == fRound || StillHolds(*aKept.day, aDay))) {
        aKept.checked = fRound;
        return false;
    }
    aKept.day = FoldDay(aDay, fFolder);
    aKept.date = aDay.fDate;
    aKept.checked = fRound;
    return true;
}

template <class Day>
const TFoldedDays &TFoldedDiary::Update(const TOwnedList<Day> &aDays,
                                        std::shared_ptr<const TFoldedDay> aShown) {
    bool changed = Follow(aDays);
    for (size_t i = 0; i < aDays.size(); ++i)
        changed = BringUpToDate(fKept[i], *aDays[i]) || changed;
    if (changed || !fNewestFirstValid)
        SortNewestFirst();
    else if (fShownStored) // the day shown last time gets its stored texts back
        fNewestFirst[fShownAt] = fShownStored;
    fShownStored.reset();
    if (aShown) {
        for (size_t i = 0; i < fKept.size(); ++i)
            if (fKept[i].key == aShown->key) {
                fShownAt = fNewestIndex[i];
                fShownStored = std::exchange(fNewestFirst[fShownAt], std::move(aShown));
                break;
            }
    }
    return fNewestFirst;
}

template <class Day> bool TFoldedDiary::Prepare(const TOwnedList<Day> &aDays, qsizetype aCount) {
    if (Follow(aDays)) {
        fPrepared = 0;
        fNewestFirstValid = false;
    }
    for (qsizetype done = 0; fPrepared < qsizetype(aDays.size()) && done < aCount; ++done) {
        const size_t i = size_t(fPrepared++);
        if (BringUpToDate(fKept[i], *aDays[i]))
            fNewestFirstValid = false;
    }
    return fPrepared < qsizetype(aDays.size());
}

} // namespace maplewick
