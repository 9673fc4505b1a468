#include "classic/ClassicPages.h"

#include "model/DayFields.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace maplewick::classic {
namespace {

constexpr int kFixedTextHeight = 110;
constexpr int kReadingEditWidth = 90;
constexpr size_t kReadingsPerGroup = 8;

const TDayField<TDay> &fieldNamed(const char *aName) {
    for (const auto &field : ClassicDayFields()) {
        if (std::strcmp(field.name, aName) == 0)
            return field;
    }
    throw std::logic_error(std::string("No classic day field ") + aName);
}

enum class Height { Grows, Fixed };

// A label with the field's caption above its multi-line edit.
void addTextField(QBoxLayout &aLayout, const char *aFieldName, Height aHeight) {
    const auto &field = fieldNamed(aFieldName);
    auto *label = new QLabel(QString::fromLatin1(field.caption));
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(field.control));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next control; the keyboard never stays caught in a text.
    edit->setTabChangesFocus(true);
    label->setBuddy(edit);
    if (aHeight == Height::Fixed)
        edit->setFixedHeight(kFixedTextHeight);
    aLayout.addWidget(label);
    aLayout.addWidget(edit, aHeight == Height::Grows ? 1 : 0);
}

QVBoxLayout &addPage(QTabWidget &aPageControl, const char *aName, const QString &aCaption) {
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(aName));
    auto *layout = new QVBoxLayout(page);
    aPageControl.addTab(page, aCaption);
    return *layout;
}

// One time of day's eight readings, in table order (which is the tab order).
QGroupBox *readingGroup(const QString &aCaption, std::span<const TDayField<TDay>> aRows) {
    auto *box = new QGroupBox(aCaption);
    auto *form = new QFormLayout(box);
    for (const auto &row : aRows) {
        const QString caption = QString::fromLatin1(row.caption);
        QWidget *control = nullptr;
        if (std::holds_alternative<bool TDay::*>(row.member)) {
            control = new QCheckBox(caption);
            form->addRow(control);
        } else {
            auto *edit = new QLineEdit(QStringLiteral("0"));
            edit->setMaximumWidth(kReadingEditWidth);
            control = edit;
            form->addRow(caption, control);
        }
        control->setObjectName(QString::fromLatin1(row.control));
    }
    return box;
}

} // namespace

void BuildClassicPages(QTabWidget &aPageControl) {
    QVBoxLayout &tasks = addPage(aPageControl, "TabSheetTasks", QStringLiteral("&Tasks"));
    addTextField(tasks, "fTasks", Height::Grows);
    addTextField(tasks, "fWhatHappenedAdditionalyToTheTasks", Height::Fixed);

    QVBoxLayout &meals = addPage(aPageControl, "TabSheetMeals", QStringLiteral("&Meals"));
    addTextField(meals, "fBreakfast", Height::Fixed);
    addTextField(meals, "fLunch", Height::Fixed);
    addTextField(meals, "fDinner", Height::Grows);

    QVBoxLayout &health = addPage(aPageControl, "TabSheetHealth", QStringLiteral("&Health"));
    auto *groups = new QHBoxLayout;
    const auto readings = ClassicReadingFields();
    const QString groupCaptions[] = {QStringLiteral("At Morning"), QStringLiteral("At Lunch"),
                                     QStringLiteral("At Evening")};
    for (size_t group = 0; group < std::size(groupCaptions); ++group)
        groups->addWidget(readingGroup(groupCaptions[group],
                                       readings.subspan(group * kReadingsPerGroup, kReadingsPerGroup)));
    health.addLayout(groups);
    addTextField(health, "fHealthCondition", Height::Grows);

    QVBoxLayout &weather = addPage(aPageControl, "TabSheetWeather", QStringLiteral("&Weather"));
    addTextField(weather, "fWeather", Height::Grows);

    QVBoxLayout &thoughts = addPage(aPageControl, "TabSheetThoughts", QStringLiteral("Th&oughts"));
    addTextField(thoughts, "fThoughts", Height::Grows);
}

} // namespace maplewick::classic
