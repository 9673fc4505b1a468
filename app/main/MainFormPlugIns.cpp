// The window's links to the parts that other pages bring: the three activity
// lists, the picture page, the charts, and the exports and import.

#include "app/main/UnitMainForm.h"

#include "app/lists/ListPage.h"
#include "app/picture/HealthChartPage.h"
#include "app/picture/ImageOfTheDay.h"
#include "app/picture/PicturePage.h"
#include "app/picture/WeatherChartPage.h"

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

// The picture page and the two chart pages.
// clang-format off
void TmainForm::PictureToBytes() { fPicturePage->PictureToBytes(); }
void TmainForm::TakePictureIntoDay() { TPicturePage::TakePictureIntoDay(*fDay, fBytes); }
void TmainForm::ButtonLoadPictureFromFileClick(QObject *) { fPicturePage->ButtonLoadPictureFromFileClick(); }
void TmainForm::ButtonDeleteJpgClick(QObject *) { fPicturePage->ButtonDeleteJpgClick(); }
void TmainForm::UpdateHealthChart() { fHealthChartPage->UpdateHealthChart(); }
void TmainForm::UpdateWeatherChart() { fWeatherChartPage->UpdateWeatherChart(); }
void TmainForm::ComboBoxHealthValueChange(QObject *) { fHealthChartPage->ComboBoxHealthValueChange(); }
void TmainForm::RadioGroupChartTypeClick(QObject *) { fHealthChartPage->RadioGroupChartTypeClick(); }
void TmainForm::ComboBoxWeatherValueChange(QObject *) { fWeatherChartPage->ComboBoxWeatherValueChange(); }
// clang-format on

// A day shown again whose picture the control holds already (the very same
// shared bytes) is not decoded again.
void TmainForm::ShowDayPicture() {
    const QByteArray &shown = fPicturePage->ImageOfTheDay().Bytes();
    const QByteArray &picture = fDay->fPicture;
    if (!picture.isEmpty() && shown.constData() == picture.constData() && shown.size() == picture.size())
        return;
    fPicturePage->ShowDayPicture(*fDay);
}

void TmainForm::SelectFirstHealthValue() {
    fHealthChartPage->ComboBoxHealthValue().setCurrentIndex(0);
}

} // namespace maplewick
