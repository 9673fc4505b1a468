// The window's links to the parts that other pages bring: the three activity
// lists, the picture page, the charts, and the exports and import. Until a
// page is in place its link does what a page without content would do.

#include "UnitMainForm.h"

#include <QComboBox>

namespace maplewick {

void TmainForm::GetTaskData() {}
void TmainForm::GetConversationData() {}
void TmainForm::GetShoppingData() {}
void TmainForm::SetTaskData() {}
void TmainForm::SetConversationData() {}
void TmainForm::SetShoppingData() {}
void TmainForm::EnableTaskControls(bool) {}
void TmainForm::EnableConversationControls(bool) {}
void TmainForm::EnableShoppingControls(bool) {}
void TmainForm::FillListViewTasks() {}
void TmainForm::FillListViewConversations() {}
void TmainForm::FillListViewShoppings() {}
void TmainForm::SelectTaskInListView() {}
void TmainForm::SelectConversationInListView() {}
void TmainForm::SelectShoppingInListView() {}
bool TmainForm::TaskControlsDiffer() const {
    return false;
}
bool TmainForm::ConversationControlsDiffer() const {
    return false;
}
bool TmainForm::ShoppingControlsDiffer() const {
    return false;
}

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

void TmainForm::MenuItemImportTasksFromACSVFileClick(QObject *) {}
void TmainForm::MenuItemExportSelectedMonthAsTextfileClick(QObject *) {}
void TmainForm::MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click(QObject *) {}

} // namespace maplewick
