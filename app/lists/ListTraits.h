#pragma once

// What distinguishes the three activity lists: the entry class, where the day
// keeps the entries and their counter, which fields are title and text, and
// the page's controls. The generic page (ListPage.h) does the rest.

#include "app/lists/ListPageLayout.h"
#include "model/UnitDiary.h"

namespace maplewick {

struct TTaskListTraits {
    using Entry = TTask;
    static TOwnedList<TTask> &List(TDay &aDay) { return aDay.fTasks; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastTaskID; }
    static constexpr QString TTask::*kTitle = &TTask::fTask;
    static constexpr QString TTask::*kText = &TTask::fNotes;
    static constexpr bool kHasAmount = false;
    // What one entry is called where the window names it (search results).
    static constexpr const char *kEntryName = "Task";

    static constexpr TListColumn kColumns[] = {{"From", 60}, {"To", 60}, {"Task", 305}};
    static constexpr TListPageLayout kLayout{.list = "ListViewTasks",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerTaskFrom",
                                             .toPicker = "DateTimePickerTaskTo",
                                             .titleEdit = "EditTask",
                                             .titleCaption = "Task:",
                                             .textEdit = "RichEditNotes",
                                             .textCaption = "Notes:",
                                             .addButton = "ButtonAddTask",
                                             .deleteButton = "ButtonDeleteTask"};
};

struct TConversationListTraits {
    using Entry = TConversation;
    static TOwnedList<TConversation> &List(TDay &aDay) { return aDay.fConversations; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastConversationID; }
    static constexpr QString TConversation::*kTitle = &TConversation::fTitle;
    static constexpr QString TConversation::*kText = &TConversation::fConversation;
    static constexpr bool kHasAmount = false;
    static constexpr const char *kEntryName = "Conversation";

    static constexpr TListColumn kColumns[] = {{"From", 60}, {"To", 60}, {"Conversation", 305}};
    static constexpr TListPageLayout kLayout{.list = "ListViewConversations",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerFrom",
                                             .toPicker = "DateTimePickerTo",
                                             .titleEdit = "EditConversationTitle",
                                             .titleCaption = "Title:",
                                             .textEdit = "RichEditConversation",
                                             .textCaption = "Content of the conversation:",
                                             .addButton = "ButtonAddConversation",
                                             .deleteButton = "ButtonDeleteConversation"};
};

// The shopping list adds an amount per entry, its edit and the day's total.
struct TShoppingListTraits {
    using Entry = TShopping;
    static TOwnedList<TShopping> &List(TDay &aDay) { return aDay.fShoppings; }
    static qint64 &LastID(TDay &aDay) { return aDay.fLastShoppingID; }
    static constexpr QString TShopping::*kTitle = &TShopping::fShop;
    static constexpr QString TShopping::*kText = &TShopping::fShoppingList;
    static constexpr bool kHasAmount = true;
    static constexpr double TShopping::*kAmount = &TShopping::fTotalPurchaseAmount;
    static constexpr const char *kEntryName = "Shopping";

    static constexpr TListColumn kColumns[] = {
        {"From", 60}, {"To", 60}, {"Shop", 180}, {"Total purchase amount", 125}};
    static constexpr TListPageLayout kLayout{.list = "ListViewShoppings",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerShoppingFrom",
                                             .toPicker = "DateTimePickerShoppingTo",
                                             .titleEdit = "EditShop",
                                             .titleCaption = "Shop:",
                                             .textEdit = "RichEditShoppingList",
                                             .textCaption = "Shopping list:",
                                             .addButton = "ButtonAddShopping",
                                             .deleteButton = "ButtonDeleteShopping",
                                             .amountEdit = "EditTotalPurchaseAmount",
                                             .amountCaption = "Total purchase amount:",
                                             .totalLabel = "LabelTotalAmountOfPurchaes2",
                                             .totalCaption = "Total amount of purchases:"};
};

} // namespace maplewick
