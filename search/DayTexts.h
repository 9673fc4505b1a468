#pragma once

// Every text of a day that search reads, with the place it comes from: the
// day's text fields in the order of the field table, then each task,
// conversation and shopping trip in stored order, title before text. Both
// programs' days; the first edition's has no entries.

#include "model/EntryTraits.h"
#include "model/UnitDiary.h"

#include <QString>

#include <optional>
#include <vector>

namespace maplewick {

enum class TEntryKind : quint8 { None, Task, Conversation, Shopping };

struct TTextPlace {
    // The row of the day-field table (DayFields or ClassicDayFields), or -1
    // for an entry's text.
    qint16 dayField = -1;
    TEntryKind entry = TEntryKind::None;
    bool entryText = false; // the entry's text (notes ...) rather than its title
    qint64 entryID = 0;
    TDateTime entryFrom = 0;
    // The window's words for the field or the entry's text (the caption of
    // its control or page), and for an entry what one is called.
    const char *words = nullptr;
    const char *entryName = nullptr;
};

// Where a text was found, in the window's words: "Thoughts", "Breakfast",
// "Task 09:00 Dentist" (the entry's start in ShortTimeFormat() and its
// title), "Task 09:00 Dentist: Notes". The title is on one line, as
// OneLineText shows it. aEntryTitle is the entry's title for an entry's text.
QString WhereText(const TTextPlace &aPlace, const QString &aEntryTitle);

// The text fields of each day type: their rows in the table and places.
struct TTextField {
    QString TDay::*member;
    TTextPlace place;
};
struct TClassicTextField {
    QString classic::TDay::*member;
    TTextPlace place;
};
const std::vector<TTextField> &TextFields();
const std::vector<TClassicTextField> &ClassicTextFields();

namespace search_detail {

template <class Traits, class Entries, class Visit>
void VisitEntries(const Entries &aEntries, TEntryKind aKind, Visit &aVisit) {
    for (const auto &entry : aEntries) {
        TTextPlace place;
        place.entry = aKind;
        place.entryID = entry->fID;
        place.entryFrom = entry->fFromTime;
        place.entryName = Traits::kEntryName;
        place.words = Traits::kTitleCaption;
        aVisit(static_cast<const TTextPlace &>(place), (*entry).*Traits::kTitle);
        place.entryText = true;
        place.words = Traits::kTextCaption;
        aVisit(static_cast<const TTextPlace &>(place), (*entry).*Traits::kText);
    }
}

} // namespace search_detail

// Calls aVisit(const TTextPlace &, const QString &) for every text of the day.
template <class Visit> void ForEachText(const TDay &aDay, Visit &&aVisit) {
    for (const TTextField &field : TextFields())
        aVisit(field.place, aDay.*field.member);
    search_detail::VisitEntries<TTaskTraits>(aDay.fTasks, TEntryKind::Task, aVisit);
    search_detail::VisitEntries<TConversationTraits>(aDay.fConversations, TEntryKind::Conversation, aVisit);
    search_detail::VisitEntries<TShoppingTraits>(aDay.fShoppings, TEntryKind::Shopping, aVisit);
}

template <class Visit> void ForEachText(const classic::TDay &aDay, Visit &&aVisit) {
    for (const TClassicTextField &field : ClassicTextFields())
        aVisit(field.place, aDay.*field.member);
}

// A text longer than a limit: where it is, in WhereText's words, and its
// length in UTF-16 code units.
struct TLongText {
    QString where;
    qsizetype units = 0;
};

// The first text of the day longer than aMaxUnits; none when all are
// shorter. The place never quotes the long text itself, and an entry's
// title at most in part.
template <class Day> std::optional<TLongText> FindLongText(const Day &aDay, qsizetype aMaxUnits) {
    constexpr qsizetype kTitleShown = 40;
    std::optional<TLongText> found;
    QString title; // of the entry whose texts are visited
    ForEachText(aDay, [&](const TTextPlace &aPlace, const QString &aText) {
        const bool isTitle = aPlace.entry != TEntryKind::None && !aPlace.entryText;
        if (isTitle)
            title = aText.left(kTitleShown);
        if (found || aText.size() <= aMaxUnits)
            return;
        if (isTitle) {
            TTextPlace titlePlace = aPlace; // named by its caption, not by itself
            titlePlace.entryText = true;
            found = TLongText{WhereText(titlePlace, QString()), aText.size()};
        } else {
            found = TLongText{WhereText(aPlace, title), aText.size()};
        }
    });
    return found;
}

} // namespace maplewick
