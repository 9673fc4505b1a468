#include "app/main/DayPages.h"

#include "model/DayFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace maplewick {

const QString kHealthChartCaption =
    QStringLiteral("Chart of the health values \u200B\u200Bof the last 30 days up to the selected day");
const QString kWeatherChartCaption =
    QStringLiteral("Chart of the weather values \u200B\u200Bfor the last 30 days up to the selected day");

namespace {

const QStringList kWindDirections = {QStringLiteral("North"), QStringLiteral("NorthEast"),
                                     QStringLiteral("East"),  QStringLiteral("SouthEast"),
                                     QStringLiteral("South"), QStringLiteral("SouthWest"),
                                     QStringLiteral("West"),  QStringLiteral("NorthWest")};
const QStringList kMoonPhases = {
    QStringLiteral("New Moon"),           QStringLiteral("Waxing Crescent Moon"),
    QStringLiteral("First Quarter Moon"), QStringLiteral("Waxing Gibbous Moon"),
    QStringLiteral("Full Moon"),          QStringLiteral("Waning Gibbous Moon"),
    QStringLiteral("Last Quarter Moon"),  QStringLiteral("Waning Crescent Moon")};

const TDayField<TDay> &field(const char *aName) {
    const TDayField<TDay> *row = FindDayField(aName);
    Q_ASSERT_X(row, "DayPages", aName);
    return *row;
}

QString controlName(const TDayField<TDay> &aField) {
    return QString::fromLatin1(aField.control);
}
QString caption(const TDayField<TDay> &aField) {
    return QString::fromUtf8(aField.caption);
}

QLineEdit *newNumberEdit(const TDayField<TDay> &aField, QWidget *aParent) {
    auto *edit = new QLineEdit(QStringLiteral("0"), aParent);
    edit->setObjectName(controlName(aField));
    return edit;
}

QComboBox *newTextCombo(const TDayField<TDay> &aField, const QStringList &aItems, QWidget *aParent) {
    auto *combo = new QComboBox(aParent);
    combo->setObjectName(controlName(aField));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // what is typed stays a day's text, not a new item
    combo->addItems(aItems);
    combo->setCurrentText(QString());
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->setMinimumContentsLength(12);
    return combo;
}

QLabel *newBuddyLabel(const QString &aCaption, QWidget *aBuddy, QWidget *aParent) {
    auto *label = new QLabel(aCaption, aParent);
    label->setBuddy(aBuddy);
    return label;
}

// A label above a text edit; the edit gets aStretch of the column's height.
void addLabelledText(QVBoxLayout *aLayout, const TDayField<TDay> &aField, QWidget *aParent, int aStretch) {
    QPlainTextEdit *edit = NewTextEdit(controlName(aField), aParent);
    aLayout->addWidget(newBuddyLabel(caption(aField), edit, aParent));
    aLayout->addWidget(edit, aStretch);
}

// One group of eight health readings (morning, afternoon or evening).
QGroupBox *newReadingsGroup(const QString &aTitle, std::span<const TDayField<TDay>> aReadings,
                            QWidget *aParent) {
    auto *group = new QGroupBox(aTitle, aParent);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Close rows leave the chart below the groups room for its axes.
    form->setVerticalSpacing(2);
    for (const TDayField<TDay> &reading : aReadings) {
        if (std::holds_alternative<bool TDay::*>(reading.member)) {
            auto *check = new QCheckBox(caption(reading), group);
            check->setObjectName(controlName(reading));
            check->setLayoutDirection(Qt::RightToLeft); // the text stands left of the box
            form->addRow(check);
        } else {
            QLineEdit *edit = newNumberEdit(reading, group);
            form->addRow(newBuddyLabel(caption(reading), edit, group), edit);
        }
    }
    return group;
}

// An inner page control: a text page first, then an empty chart page.
QTabWidget *newInnerPages(const QString &aName, const TDayField<TDay> &aText, const QString &aTextSheetName,
                          const QString &aTextCaption, const QString &aChartSheetName,
                          const QString &aChartCaption, QWidget *aParent) {
    auto *pages = new QTabWidget(aParent);
    pages->setObjectName(aName);
    auto *textSheet = new QWidget(pages);
    textSheet->setObjectName(aTextSheetName);
    auto *textLayout = new QVBoxLayout(textSheet);
    textLayout->addWidget(NewTextEdit(controlName(aText), textSheet));
    pages->addTab(textSheet, aTextCaption);
    auto *chartSheet = new QWidget(pages);
    chartSheet->setObjectName(aChartSheetName);
    new QVBoxLayout(chartSheet); // the chart goes in here
    pages->addTab(chartSheet, aChartCaption);
    return pages;
}

} // namespace

QPlainTextEdit *NewTextEdit(const QString &aObjectName, QWidget *aParent) {
    auto *edit = new QPlainTextEdit(aParent);
    edit->setObjectName(aObjectName);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    return edit;
}

QWidget *BuildWhatHappenedPart(QWidget *aParent) {
    auto *part = new QWidget(aParent);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabelledText(layout, field("fWhatHappenedAdditionalyToTheTasks"), part, 1);
    return part;
}

QWidget *BuildMealsPage(QWidget *aParent) {
    auto *page = new QWidget(aParent);
    auto *layout = new QVBoxLayout(page);
    // Breakfast, lunch, brunch and the afternoon snack share the upper half;
    // dinner takes what remains.
    for (const char *name : {"fBreakfast", "fLunch", "fBrunch", "fTeeCoffeeTime"})
        addLabelledText(layout, field(name), page, 1);
    addLabelledText(layout, field("fDinner"), page, 3);
    return page;
}

QWidget *BuildHealthPage(QWidget *aParent) {
    auto *page = new QWidget(aParent);
    auto *layout = new QVBoxLayout(page);
    auto *groups = new QHBoxLayout;
    const auto readings = ReadingFields();
    const QString titles[] = {QStringLiteral("Morning"), QStringLiteral("Afternoon"),
                              QStringLiteral("Evening")};
    for (int i = 0; i < 3; ++i)
        groups->addWidget(newReadingsGroup(titles[i], readings.subspan(size_t(i) * 8, 8), page));
    layout->addLayout(groups);
    layout->addWidget(newInnerPages(QStringLiteral("PageControlHealth"), field("fHealthCondition"),
                                    QStringLiteral("TabSheetHealthCondition"),
                                    QStringLiteral("Health condition"), QStringLiteral("TabSheetHealthChart"),
                                    kHealthChartCaption, page),
                      1);
    return page;
}

QWidget *BuildWeatherPage(QWidget *aParent) {
    auto *page = new QWidget(aParent);
    auto *layout = new QVBoxLayout(page);

    auto *temperatures = new QHBoxLayout;
    const std::pair<const char *, const char *> times[] = {{"Morning", "fWeatherTemperatureMorning"},
                                                           {"Afternoon", "fWeatherTemperatureAfternoon"},
                                                           {"Evening", "fWeatherTemperatureEvening"},
                                                           {"Overnight", "fWeatherTemperatureOvernight"}};
    for (const auto &[title, name] : times) {
        auto *group = new QGroupBox(QString::fromLatin1(title), page);
        auto *form = new QFormLayout(group);
        QLineEdit *edit = newNumberEdit(field(name), group);
        form->addRow(newBuddyLabel(caption(field(name)), edit, group), edit);
        temperatures->addWidget(group);
    }
    layout->addLayout(temperatures);

    // The afternoon readings: humidity, pressure, wind direction and wind
    // speed in the first row, UV index and moon phase in the second; created
    // in that order, which is also their tab order.
    auto *afternoon = new QGroupBox(QStringLiteral("Afternoon"), page);
    auto *grid = new QGridLayout(afternoon);
    const auto place = [&](QWidget *aControl, const TDayField<TDay> &aField, int aRow, int aColumn,
                           int aSpan = 1) {
        grid->addWidget(newBuddyLabel(caption(aField), aControl, afternoon), aRow, aColumn * 2);
        grid->addWidget(aControl, aRow, aColumn * 2 + 1, 1, aSpan * 2 - 1);
    };
    place(newNumberEdit(field("fWeatherHumidity"), afternoon), field("fWeatherHumidity"), 0, 0);
    place(newNumberEdit(field("fWeatherPressure"), afternoon), field("fWeatherPressure"), 0, 1);
    place(newTextCombo(field("fWeatherWindDirection"), kWindDirections, afternoon),
          field("fWeatherWindDirection"), 0, 2);
    place(newNumberEdit(field("fWeatherWindSpeed"), afternoon), field("fWeatherWindSpeed"), 0, 3);
    place(newNumberEdit(field("fWeatherUVIndex"), afternoon), field("fWeatherUVIndex"), 1, 0);
    // The moon phases are the longest texts: the box reaches under the wind
    // direction.
    place(newTextCombo(field("fWeatherMoonPhase"), kMoonPhases, afternoon), field("fWeatherMoonPhase"), 1, 1,
          2);
    for (int column = 1; column < 8; column += 2)
        grid->setColumnStretch(column, 1);
    layout->addWidget(afternoon);

    layout->addWidget(newInnerPages(QStringLiteral("PageControlWeather"), field("fWeather"),
                                    QStringLiteral("TabSheet1"), QStringLiteral("Weather condition today"),
                                    QStringLiteral("TabSheet2"), kWeatherChartCaption, page),
                      1);
    return page;
}

QWidget *BuildThoughtsPage(QWidget *aParent) {
    auto *page = new QWidget(aParent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(NewTextEdit(controlName(field("fThoughts")), page));
    return page;
}

} // namespace maplewick
