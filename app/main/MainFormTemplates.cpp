// Day templates in the window: Day > Apply Template and Day > Day
// Templates..., and new days shown with their template. A template the
// window put into an empty day by itself stays the program's until the user
// changes the day: such a day counts as empty for the filled-day buttons,
// the calendar marks, the writing streak and Save, and it is emptied again
// when another day is shown.

#include "app/main/UnitMainForm.h"

#include "app/main/TemplateEditor.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "model/FilledDays.h"
#include "model/MWError.h"
#include "writing/DayBytes.h"
#include "writing/TemplateSettings.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace maplewick {

void TmainForm::BuildTemplates() {
    QString problem;
    fTemplates = ReadDayTemplates(kSettingsKey, &problem);
    if (!problem.isEmpty())
        ShowDone(problem);
    auto *day = findChild<QMenu *>(QStringLiteral("MenuDay"));
    day->addSeparator();
    QAction *apply = day->addAction(QStringLiteral("&Apply Template"));
    apply->setObjectName(QStringLiteral("MenuItemApplyTemplate"));
    connect(apply, &QAction::triggered, this, [this] { Guarded([&] { MenuItemApplyTemplateClick(this); }); });
    QAction *edit = day->addAction(QStringLiteral("Day Te&mplates..."));
    edit->setObjectName(QStringLiteral("MenuItemDayTemplates"));
    connect(edit, &QAction::triggered, this, [this] { Guarded([&] { MenuItemDayTemplatesClick(this); }); });
}

void TmainForm::ShowDayTemplate() {
    if (fTemplateDay) {
        const TDateTime date = fTemplateDay->before.fDate;
        if (SameDay(date, fDay->fDate)) {
            // Shown again: the user's once it changed.
            if (DayBytes(*fDay) != fTemplateDay->applied)
                fTemplateDay.reset();
        } else {
            LeaveTemplateDay();
        }
    }
    if (fTemplateDay || !fTemplates.fApplyToNewDays || IsDayFilled(*fDay))
        return;
    const TDay *usual = fTemplates.For(ToQDate(fDay->fDate));
    if (!usual)
        return;
    TTemplateDay shown{.before = CopyOfDay(*fDay), .applied = {}};
    if (!ApplyTemplate(*usual, *fDay))
        return;
    shown.applied = DayBytes(*fDay);
    fTemplateDay = std::move(shown);
}

void TmainForm::LeaveTemplateDay() {
    if (!fTemplateDay || !fDay)
        return;
    const TDateTime date = fTemplateDay->before.fDate;
    const auto held = std::ranges::find_if(fDocument.Diary()->fDB,
                                           [&](const auto &aDay) { return SameDay(aDay->fDate, date); });
    // The template goes as it came, unless the user changed the day.
    if (held != fDocument.Diary()->fDB.end() && DayBytes(**held) == fTemplateDay->applied)
        **held = std::move(fTemplateDay->before);
    fTemplateDay.reset();
}

bool TmainForm::ShowsUntouchedTemplate() {
    if (!fTemplateDay || !fDay || !SameDay(fTemplateDay->before.fDate, fDay->fDate))
        return false;
    try {
        PictureToBytes();
        if (std::ranges::any_of(fDayParts, [this](const TDayPart *aPart) { return aPart->Differs(*fDay); }))
            return false;
    } catch (const TConvertError &) {
        return false; // something that is not a number was typed
    }
    return DayBytes(*fDay) == fTemplateDay->applied;
}

const TDay *TmainForm::DaySavedInstead() const {
    // The form is taken into the day before a save writes it.
    if (fTemplateDay && fDay && SameDay(fTemplateDay->before.fDate, fDay->fDate) &&
        DayBytes(*fDay) == fTemplateDay->applied)
        return &fTemplateDay->before;
    return nullptr;
}

void TmainForm::MenuItemApplyTemplateClick(QObject *) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.Entered())
        return;
    TakeFormIntoDay();
    const QDate date = ToQDate(fDay->fDate);
    const TDay *usual = fTemplates.For(date);
    if (!usual) {
        ShowDone(QStringLiteral("There is no template for %1: Day > Day Templates... makes one.")
                     .arg(TemplateSlotName(date.dayOfWeek())));
        return;
    }
    // Asked for, the template is the user's: the day counts as filled.
    const bool wasTemplate = ShowsUntouchedTemplate();
    fTemplateDay.reset();
    const bool filled = ApplyTemplate(*usual, *fDay);
    if (filled)
        GetData();
    if (filled || wasTemplate) {
        SetDialogUpdated(true);
        ShowDone(QStringLiteral("The template filled the empty fields of the day."));
    } else {
        ShowDone(QStringLiteral("The day already holds everything of its template."));
    }
}

void TmainForm::MenuItemDayTemplatesClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    TakeFormIntoDay();
    const QDate date = ToQDate(fDay->fDate);
    const int slot =
        IsDayFilled(fTemplates.Slot(date.dayOfWeek())) ? date.dayOfWeek() : TDayTemplates::kAllDays;
    TTemplateEditor editor(fTemplates, *fDay, slot, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    fTemplates = editor.Templates();
    if (!StoreDayTemplates(kSettingsKey, fTemplates))
        throw TFileError(
            QStringLiteral("The day templates could not be stored in the settings; they hold until "
                           "Maplewick closes."));
    ShowDone(QStringLiteral("The day templates are kept."));
    // An empty day shown gets its new template at once.
    if (fTemplates.fApplyToNewDays && !fTemplateDay && !IsDayFilled(*fDay))
        GetData();
}

} // namespace maplewick
