// The window's links to the parts that other pages bring: the three activity
// lists, the picture page, the charts, and the exports and import. Until a
// page is in place its link does what a page without content would do.

#include "UnitMainForm.h"

#include "ListPage.h"

#include <QComboBox>

namespace maplewick {

// The three activity lists: each member hands over to its list page.
// clang-format off
void TmainForm::GetTaskData() { fTaskPage->GetEntryData(); }
void TmainForm::GetConversationData() { fConversationPage->GetEntryData(); }
void TmainForm::GetShoppingData() { fShoppingPage->GetEntryData(); }
void TmainForm::SetTaskData() { fTaskPage->SetEntryData(); }
void TmainForm::SetConversationData() { fConversationPage->SetEntryData(); }
void TmainForm::SetShoppingData() { fShoppingPage->SetEntryData(); }
void TmainForm::EnableTaskControls(bool aEnabled) { fTaskPage->EnableControls(aEnabled); }
void TmainForm::EnableConversationControls(bool aEnabled) { fConversationPage->EnableControls(aEnabled); }
void TmainForm::EnableShoppingControls(bool aEnabled) { fShoppingPage->EnableControls(aEnabled); }
void TmainForm::FillListViewTasks() { fTaskPage->Fill(); }
void TmainForm::FillListViewConversations() { fConversationPage->Fill(); }
void TmainForm::FillListViewShoppings() { fShoppingPage->Fill(); }
void TmainForm::SelectTaskInListView() { fTaskPage->Select(); }
void TmainForm::SelectConversationInListView() { fConversationPage->Select(); }
void TmainForm::SelectShoppingInListView() { fShoppingPage->Select(); }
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
bool TmainForm::TaskControlsDiffer() const { return fTaskPage->ControlsDiffer(); }
bool TmainForm::ConversationControlsDiffer() const { return fConversationPage->ControlsDiffer(); }
bool TmainForm::ShoppingControlsDiffer() const { return fShoppingPage->ControlsDiffer(); }
// clang-format on

// Showing a day: its picture into the picture control; a day without one
// clears the control and empties fBytes.
void TmainForm::ShowDayPicture() {
    if (fDay->fPicture.isEmpty()) {
        fImageOfTheDay.Clear();
        fBytes.clear();
    } else {
        fImageOfTheDay.LoadFromBytes(fDay->fPicture);
    }
}

// The shown picture as the bytes it was loaded from: the same shared array,
// so neither serialising nor comparing copies it.
void TmainForm::PictureToBytes() {
    if (fImageOfTheDay.HasPicture())
        fBytes = fImageOfTheDay.Bytes();
}

void TmainForm::TakePictureIntoDay() {
    if (fBytes.isEmpty())
        fDay->SetEmptyPicture();
    else
        fDay->fPicture = fBytes;
    fBytes.clear();
}

void TmainForm::UpdateHealthChart() {}
void TmainForm::UpdateWeatherChart() {}

void TmainForm::SelectFirstHealthValue() {
    if (auto *values = findChild<QComboBox *>(QStringLiteral("ComboBoxHealthValue")))
        values->setCurrentIndex(0);
}

} // namespace maplewick
