// The window's links to the pages it cannot do without: the picture page's
// serialised bytes and the two chart pages.

#include "app/main/UnitMainForm.h"

#include "app/picture/HealthChartPage.h"
#include "app/picture/PicturePage.h"
#include "app/picture/WeatherChartPage.h"

#include <QComboBox>

namespace maplewick {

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
