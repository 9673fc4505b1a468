#pragma once

// What the model knows of each kind of timed entry: where a day keeps the
// entries and their counter, which fields are the title and the text (and
// the shopping trip's amount), what one entry is called where the program
// names it, and the captions of its title and text. The list pages build
// their controls on these; search names the place of a text with them.

#include "model/UnitDiary.h"

namespace maplewick {

struct TTaskTraits {
    using Entry = TTask;
    static TOwnedList<TTask> &List(TDay &aDay) { return aDay.fTasks; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastTaskID; }
    static constexpr QString TTask::*kTitle = &TTask::fTask;
    static constexpr QString TTask::*kText = &TTask::fNotes;
    static constexpr bool kHasAmount = false;
    static constexpr const char *kEntryName = "Task";
    static constexpr const char *kTitleCaption = "Task:";
    static constexpr const char *kTextCaption = "Notes:";
};

struct TConversationTraits {
    using Entry = TConversation;
    static TOwnedList<TConversation> &List(TDay &aDay) { return aDay.fConversations; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastConversationID; }
    static constexpr QString TConversation::*kTitle = &TConversation::fTitle;
    static constexpr QString TConversation::*kText = &TConversation::fConversation;
    static constexpr bool kHasAmount = false;
    static constexpr const char *kEntryName = "Conversation";
    static constexpr const char *kTitleCaption = "Title:";
    static constexpr const char *kTextCaption = "Content of the conversation:";
};

// A shopping trip adds its amount.
struct TShoppingTraits {
    using Entry = TShopping;
    static TOwnedList<TShopping> &List(TDay &aDay) { return aDay.fShoppings; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastShoppingID; }
    static constexpr QString TShopping::*kTitle = &TShopping::fShop;
    static constexpr QString TShopping::*kText = &TShopping::fShoppingList;
    static constexpr bool kHasAmount = true;
    static constexpr double TShopping::*kAmount = &TShopping::fTotalPurchaseAmount;
    static constexpr const char *kEntryName = "Shopping";
    static constexpr const char *kTitleCaption = "Shop:";
    static constexpr const char *kTextCaption = "Shopping list:";
};

} // namespace maplewick
