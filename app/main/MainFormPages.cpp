// What the window hands over to its pages: the handlers of the three activity
// lists (their pages' controls run these), the picture's serialised bytes and
// the two charts.

#include "app/main/UnitMainForm.h"

#include "app/lists/ListPage.h"
#include "app/picture/HealthChartPage.h"
#include "app/picture/PicturePage.h"
#include "app/picture/WeatherChartPage.h"

#include <QComboBox>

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

void TmainForm::PictureToBytes() {
    fPicturePage->PictureToBytes();
}

void TmainForm::UpdateHealthChart() {
    fHealthChartPage->UpdateHealthChart();
}

void TmainForm::UpdateWeatherChart() {
    fWeatherChartPage->UpdateWeatherChart();
}

void TmainForm::SelectFirstHealthValue() {
    fHealthChartPage->ComboBoxHealthValue().setCurrentIndex(0);
}

} // namespace maplewick
