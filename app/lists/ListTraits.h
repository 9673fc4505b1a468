#pragma once

// What distinguishes the three activity list pages: the model's facts of
// their entries (model/EntryTraits.h) and the page's controls. The generic
// page (ListPage.h) does the rest.

#include "app/lists/ListPageLayout.h"
#include "model/EntryTraits.h"

namespace maplewick {

struct TTaskListTraits : TTaskTraits {
    static constexpr TListColumn kColumns[] = {{"From", 60}, {"To", 60}, {"Task", 305}};
    static constexpr TListPageLayout kLayout{.list = "ListViewTasks",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerTaskFrom",
                                             .toPicker = "DateTimePickerTaskTo",
                                             .titleEdit = "EditTask",
                                             .titleCaption = kTitleCaption,
                                             .textEdit = "RichEditNotes",
                                             .textCaption = kTextCaption,
                                             .addButton = "ButtonAddTask",
                                             .deleteButton = "ButtonDeleteTask"};
};

struct TConversationListTraits : TConversationTraits {
    static constexpr TListColumn kColumns[] = {{"From", 60}, {"To", 60}, {"Conversation", 305}};
    static constexpr TListPageLayout kLayout{.list = "ListViewConversations",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerFrom",
                                             .toPicker = "DateTimePickerTo",
                                             .titleEdit = "EditConversationTitle",
                                             .titleCaption = kTitleCaption,
                                             .textEdit = "RichEditConversation",
                                             .textCaption = kTextCaption,
                                             .addButton = "ButtonAddConversation",
                                             .deleteButton = "ButtonDeleteConversation"};
};

// The shopping page adds the amount's edit and the day's total.
struct TShoppingListTraits : TShoppingTraits {
    static constexpr TListColumn kColumns[] = {
        {"From", 60}, {"To", 60}, {"Shop", 180}, {"Total purchase amount", 125}};
    static constexpr TListPageLayout kLayout{.list = "ListViewShoppings",
                                             .columns = kColumns,
                                             .fromPicker = "DateTimePickerShoppingFrom",
                                             .toPicker = "DateTimePickerShoppingTo",
                                             .titleEdit = "EditShop",
                                             .titleCaption = kTitleCaption,
                                             .textEdit = "RichEditShoppingList",
                                             .textCaption = kTextCaption,
                                             .addButton = "ButtonAddShopping",
                                             .deleteButton = "ButtonDeleteShopping",
                                             .amountEdit = "EditTotalPurchaseAmount",
                                             .amountCaption = "Total purchase amount:",
                                             .totalLabel = "LabelTotalAmountOfPurchaes2",
                                             .totalCaption = "Total amount of purchases:"};
};

} // namespace maplewick
