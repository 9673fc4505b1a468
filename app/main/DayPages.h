#pragma once

// The tab pages that show the day's own fields: meals, health readings,
// weather readings and the free texts. Every control is named and captioned
// by its row of the day-field table; the pages are created in tab order.

#include <QString>

class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace maplewick {

// The captions of the chart sub-pages (two zero-width spaces inside).
extern const QString kHealthChartCaption;
extern const QString kWeatherChartCaption;

// A multi-line plain-text edit as every free text of the window uses it.
QPlainTextEdit *NewTextEdit(const QString &aObjectName, QWidget *aParent);

// The "What else happened besides the tasks:" label above its text edit.
QWidget *BuildWhatHappenedPart(QWidget *aParent);
QWidget *BuildMealsPage(QWidget *aParent);
// The readings of morning, afternoon and evening above PageControlHealth
// (health condition and an empty chart sub-page).
QWidget *BuildHealthPage(QWidget *aParent);
// The weather readings above PageControlWeather (today's weather text and an
// empty chart sub-page).
QWidget *BuildWeatherPage(QWidget *aParent);
QWidget *BuildThoughtsPage(QWidget *aParent);

} // namespace maplewick
