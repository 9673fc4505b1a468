// The handlers of the three activity lists: their pages' controls run these,
// and each hands over to its list page.

#include "app/main/UnitMainForm.h"

#include "app/lists/ListPage.h"

namespace maplewick {

// clang-format off
void TmainForm::TaskFieldsChanged() { fTaskPage->FieldsChanged(); }
void TmainForm::ConversationFieldsChanged() { fConversationPage->FieldsChanged(); }
void TmainForm::ShoppingFieldsChanged() { fShoppingPage->FieldsChanged(); }
void TmainForm::ButtonAddTaskClick(QObject *) { fTaskPage->AddClick(); }
void TmainForm::ButtonAddConversationClick(QObject *) { fConversationPage->AddClick(); }
void TmainForm::ButtonAddShoppingClick(QObject *) { fShoppingPage->AddClick(); }
void TmainForm::ButtonDeleteTaskClick(QObject *) { fTaskPage->DeleteClick(); }
void TmainForm::ButtonDeleteConversationClick(QObject *) { fConversationPage->DeleteClick(); }
void TmainForm::ButtonDeleteShoppingClick(QObject *) { fShoppingPage->DeleteClick(); }
void TmainForm::ListViewTasksClick(QObject *) { fTaskPage->ListClick(); }
void TmainForm::ListViewConversationsClick(QObject *) { fConversationPage->ListClick(); }
void TmainForm::ListViewShoppingsClick(QObject *) { fShoppingPage->ListClick(); }
// clang-format on

} // namespace maplewick
