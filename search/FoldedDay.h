#pragma once

// One day as search reads it: its texts with their places, kept as shared
// copies of the day's own strings (so a result can still show them after the
// day changed or went), and their folded forms in one buffer, each ended by
// kTextEnd so that no match runs from one text into the next.

#include "search/DayTexts.h"
#include "search/TextFolding.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace maplewick {

// A byte that never occurs in UTF-8.
constexpr char kTextEnd = '\xff';

struct TFoldedText {
    TTextPlace place;
    QString text;
};

struct TFoldedDay {
    const void *key = nullptr; // the day folded: its identity, never read through
    TDateTime date = 0;
    std::vector<TFoldedText> texts;
    std::string folded;
    std::vector<quint32> ends; // where each text's kTextEnd stands in folded

    // Where text aText was found, in the window's words.
    QString Where(qsizetype aText) const;
};

// Folds aTexts of the day aKey dated aDate.
std::shared_ptr<const TFoldedDay> FoldTexts(const void *aKey, TDateTime aDate,
                                            std::vector<TFoldedText> aTexts, TTextFolder &aFolder);

// The texts of aDay as ForEachText gives them.
template <class Day> std::vector<TFoldedText> TextsOf(const Day &aDay) {
    std::vector<TFoldedText> texts;
    ForEachText(aDay, [&](const TTextPlace &aPlace, const QString &aText) {
        texts.push_back({aPlace, aText});
    });
    return texts;
}

template <class Day> std::shared_ptr<const TFoldedDay> FoldDay(const Day &aDay, TTextFolder &aFolder) {
    return FoldTexts(&aDay, aDay.fDate, TextsOf(aDay), aFolder);
}

// Whether aDay still holds the very texts aFolded was made from. A string
// that changed is another string (Qt's strings copy their data before they
// change while another copy shares it, and aFolded keeps one; a literal's
// data never changes), so comparing where the data lies answers at once,
// without comparing characters.
template <class Day> bool StillHolds(const TFoldedDay &aFolded, const Day &aDay) {
    if (aFolded.date != aDay.fDate)
        return false;
    size_t k = 0;
    bool same = true;
    ForEachText(aDay, [&](const TTextPlace &aPlace, const QString &aText) {
        if (!same)
            return;
        if (k >= aFolded.texts.size()) {
            same = false;
            return;
        }
        const TFoldedText &folded = aFolded.texts[k++];
        same = ((aText.constData() == folded.text.constData() && aText.size() == folded.text.size()) ||
                (aText.isEmpty() && folded.text.isEmpty())) &&
               folded.place.entryID == aPlace.entryID && folded.place.entryFrom == aPlace.entryFrom &&
               folded.place.dayField == aPlace.dayField && folded.place.entry == aPlace.entry &&
               folded.place.entryText == aPlace.entryText;
    });
    return same && k == aFolded.texts.size();
}

} // namespace maplewick
