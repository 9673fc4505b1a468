#include "app/main/TemplateEditor.h"

#include "app/main/DayPages.h"
#include "common/ApplicationTitle.h"
#include "model/DateTimeConv.h"
#include "model/EntryTraits.h"
#include "model/MWError.h"
#include "utils/mwNumberTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace maplewick {

namespace {

enum TColumn { kKind, kFrom, kTo, kTitle, kText, kAmount, kColumns };

const QString kTimeFormat = QStringLiteral("HH:mm");

QTableWidgetItem *cell(const QString &aText, bool aEditable = true) {
    auto *item = new QTableWidgetItem(aText);
    if (!aEditable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString cellText(const QTableWidget &aTable, int aRow, int aColumn) {
    const QTableWidgetItem *item = aTable.item(aRow, aColumn);
    return item ? item->text() : QString();
}

// An entry's time of day as the table shows it.
QString timeText(TDateTime aTime) {
    return ToQTime(aTime).toString(kTimeFormat);
}

// The field's caption, with the time of day of its group ("Morning
// Weight:") where the window shows it three times.
QString fieldLabel(const TDayFieldControl<TDay> &aControl) {
    QString label =
        QString::fromUtf8(aControl.Field().caption ? aControl.Field().caption : aControl.Field().name);
    for (QWidget *parent = aControl.Control()->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(parent))
            return group->title() + u' ' + label;
    }
    return label;
}

} // namespace

TTemplateEditor::TTemplateEditor(TDayTemplates aTemplates, const TDay &aShown, int aSlot, QWidget *aParent)
    : QDialog(aParent), fTemplates(std::move(aTemplates)), fShown(aShown), fSlot(aSlot) {
    setObjectName(QStringLiteral("TemplateEditor"));
    setWindowTitle(QStringLiteral("Day Templates"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QFormLayout;
    fSlots = new QComboBox(this);
    fSlots->setObjectName(QStringLiteral("ComboBoxTemplateDay"));
    for (int slot = 0; slot < TDayTemplates::kSlots; ++slot)
        fSlots->addItem(TemplateSlotName(slot));
    top->addRow(QStringLiteral("&Template for:"), fSlots);
    layout->addLayout(top);

    fPages = new QTabWidget(this);
    fPages->setObjectName(QStringLiteral("PageControlTemplate"));
    fPages->addTab(BuildWhatHappenedPart(fPages), QStringLiteral("What happened"));
    fPages->addTab(BuildMealsPage(fPages), QStringLiteral("Meals"));
    fPages->addTab(BuildHealthPage(fPages), QStringLiteral("Health"));
    fPages->addTab(BuildWeatherPage(fPages), QStringLiteral("Weather"));
    fPages->addTab(BuildThoughtsPage(fPages), QStringLiteral("Thoughts"));
    // A template has no charts.
    for (const char *inner : {"PageControlHealth", "PageControlWeather"}) {
        if (auto *pages = fPages->findChild<QTabWidget *>(QString::fromLatin1(inner)))
            pages->removeTab(1);
    }
    fControls = BindDayFieldControls(DayFields(), *fPages);
    layout->addWidget(fPages, 1);

    fEntries = new QTableWidget(0, kColumns, this);
    fEntries->setObjectName(QStringLiteral("TableTemplateEntries"));
    fEntries->setHorizontalHeaderLabels({QStringLiteral("Entry"), QStringLiteral("From"),
                                         QStringLiteral("To"), QStringLiteral("Title"),
                                         QStringLiteral("Text"), QStringLiteral("Amount")});
    fEntries->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(new QLabel(QStringLiteral("Entries (times as hh:mm):"), this));
    layout->addWidget(fEntries);

    auto *entryButtons = new QHBoxLayout;
    const auto addButton = [&](const QString &aName, const QString &aCaption, auto aClicked) {
        auto *button = new QPushButton(aCaption, this);
        button->setObjectName(aName);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, aClicked);
        entryButtons->addWidget(button);
    };
    const QString noText;
    addButton(QStringLiteral("ButtonTemplateAddTask"), QStringLiteral("Add T&ask"), [this, noText] {
        AddEntryRow(QString::fromLatin1(TTaskTraits::kEntryName), 0.0, 1.0 / 24, noText, noText, noText);
    });
    addButton(QStringLiteral("ButtonTemplateAddConversation"), QStringLiteral("Add &Conversation"),
              [this, noText] {
                  AddEntryRow(QString::fromLatin1(TConversationTraits::kEntryName), 0.0, 1.0 / 24, noText,
                              noText, noText);
              });
    addButton(QStringLiteral("ButtonTemplateAddShopping"), QStringLiteral("Add S&hopping"), [this] {
        AddEntryRow(QString::fromLatin1(TShoppingTraits::kEntryName), 0.0, 1.0 / 24, QString(), QString(),
                    QStringLiteral("0"));
    });
    addButton(QStringLiteral("ButtonTemplateRemoveEntry"), QStringLiteral("&Remove Entry"), [this] {
        if (fEntries->currentRow() >= 0)
            fEntries->removeRow(fEntries->currentRow());
    });
    entryButtons->addStretch();
    addButton(QStringLiteral("ButtonTemplateTakeShownDay"), QStringLiteral("Take from the Day &Shown"),
              [this] { TakeShownDay(); });
    layout->addLayout(entryButtons);

    fApplyToNewDays = new QCheckBox(QStringLiteral("&Fill new days with their template"), this);
    fApplyToNewDays->setObjectName(QStringLiteral("CheckBoxApplyToNewDays"));
    fApplyToNewDays->setChecked(fTemplates.fApplyToNewDays);
    layout->addWidget(fApplyToNewDays);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTemplateEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTemplateEditor::reject);
    layout->addWidget(buttons);

    fSlots->setCurrentIndex(fSlot);
    ShowSlot(fSlot);
    // Another template is shown only once the one shown could be taken.
    connect(fSlots, &QComboBox::activated, this, [this](int aPicked) {
        if (aPicked == fSlot)
            return;
        if (TakeSlot())
            ShowSlot(aPicked);
        else
            fSlots->setCurrentIndex(fSlot);
    });
    resize(760, 620);
}

void TTemplateEditor::ShowSlot(int aSlot) {
    fSlot = aSlot;
    const TDay &shown = fTemplates.Slot(aSlot);
    ShowDayFields(fControls, shown);
    ShowEntries(shown);
}

void TTemplateEditor::ShowEntries(const TDay &aTemplate) {
    fEntries->setRowCount(0);
    for (const auto &task : aTemplate.fTasks)
        AddEntryRow(QString::fromLatin1(TTaskTraits::kEntryName), task->fFromTime, task->fToTime, task->fTask,
                    task->fNotes, QString());
    for (const auto &talk : aTemplate.fConversations)
        AddEntryRow(QString::fromLatin1(TConversationTraits::kEntryName), talk->fFromTime, talk->fToTime,
                    talk->fTitle, talk->fConversation, QString());
    for (const auto &trip : aTemplate.fShoppings)
        AddEntryRow(QString::fromLatin1(TShoppingTraits::kEntryName), trip->fFromTime, trip->fToTime,
                    trip->fShop, trip->fShoppingList, FloatToStr(trip->fTotalPurchaseAmount));
}

void TTemplateEditor::AddEntryRow(const QString &aKind, TDateTime aFrom, TDateTime aTo, const QString &aTitle,
                                  const QString &aText, const QString &aAmount) {
    const int row = fEntries->rowCount();
    fEntries->insertRow(row);
    const bool shopping = aKind == QLatin1String(TShoppingTraits::kEntryName);
    fEntries->setItem(row, kKind, cell(aKind, false));
    fEntries->setItem(row, kFrom, cell(timeText(aFrom)));
    fEntries->setItem(row, kTo, cell(timeText(aTo)));
    fEntries->setItem(row, kTitle, cell(aTitle));
    fEntries->setItem(row, kText, cell(aText));
    fEntries->setItem(row, kAmount, cell(aAmount, shopping));
    fEntries->setCurrentCell(row, kTitle);
}

void TTemplateEditor::Refuse(const QString &aText, QWidget *aControl) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, this);
    box.exec();
    if (!aControl)
        return;
    // Its page first, so the focus can go there.
    for (int page = 0; page < fPages->count(); ++page) {
        if (fPages->widget(page)->isAncestorOf(aControl))
            fPages->setCurrentIndex(page);
    }
    aControl->setFocus(Qt::OtherFocusReason);
}

bool TTemplateEditor::TakeSlot() {
    TDay taken(0.0);
    for (const TDayFieldControl<TDay> &control : fControls) {
        try {
            control.Take(taken);
        } catch (const TConvertError &error) {
            Refuse(QStringLiteral("The template can not be kept: %1 %2")
                       .arg(fieldLabel(control), error.Message()),
                   control.Control());
            return false;
        }
    }
    for (int row = 0; row < fEntries->rowCount(); ++row) {
        QTime times[2];
        for (int k = 0; k < 2; ++k) {
            const QString text = cellText(*fEntries, row, k == 0 ? kFrom : kTo).trimmed();
            times[k] = QTime::fromString(text, QStringLiteral("H:mm"));
            if (!times[k].isValid()) {
                fEntries->setCurrentCell(row, k == 0 ? kFrom : kTo);
                Refuse(
                    QStringLiteral("The template can not be kept: the time \"%1\" of entry %2 is not a time "
                                   "of day (hh:mm).")
                        .arg(text)
                        .arg(row + 1),
                    fEntries);
                return false;
            }
        }
        const TDateTime from = FromQTime(times[0]);
        const TDateTime to = FromQTime(times[1]);
        const QString kind = cellText(*fEntries, row, kKind);
        const QString title = cellText(*fEntries, row, kTitle);
        const QString text = cellText(*fEntries, row, kText);
        if (kind == QLatin1String(TTaskTraits::kEntryName)) {
            TTask &task = AddTask(taken);
            task.fFromTime = from;
            task.fToTime = to;
            task.fTask = title;
            task.fNotes = text;
        } else if (kind == QLatin1String(TConversationTraits::kEntryName)) {
            TConversation &talk = AddConversation(taken);
            talk.fFromTime = from;
            talk.fToTime = to;
            talk.fTitle = title;
            talk.fConversation = text;
        } else {
            double amount = 0;
            try {
                amount = StrToFloat(cellText(*fEntries, row, kAmount).trimmed());
            } catch (const TConvertError &error) {
                fEntries->setCurrentCell(row, kAmount);
                Refuse(QStringLiteral("The template can not be kept: the amount of entry %1: %2")
                           .arg(row + 1)
                           .arg(error.Message()),
                       fEntries);
                return false;
            }
            TShopping &trip = AddShopping(taken);
            trip.fFromTime = from;
            trip.fToTime = to;
            trip.fShop = title;
            trip.fShoppingList = text;
            trip.fTotalPurchaseAmount = amount;
        }
    }
    fTemplates.Slot(fSlot) = std::move(taken);
    return true;
}

void TTemplateEditor::TakeShownDay() {
    // The day's fields and entries at their times of day; the picture is
    // never a template's.
    ShowDayFields(fControls, fShown);
    ShowEntries(fShown);
}

void TTemplateEditor::accept() {
    if (!TakeSlot())
        return;
    fTemplates.fApplyToNewDays = fApplyToNewDays->isChecked();
    QDialog::accept();
}

} // namespace maplewick
