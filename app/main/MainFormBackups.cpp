// File > Backups...: the backups window over the open diary, and the two
// restores it asks for. A restore changes the diary in memory only: it is
// marked changed, and the next save keeps its file as it is now in today's
// backup, so nothing saved is lost.

#include "app/main/UnitMainForm.h"

#include "backups/BackupsForm.h"
#include "backups/DayRestore.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"

#include <QDateTimeEdit>

#include <set>

namespace maplewick {

void TmainForm::MenuItemBackupsClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    if (fFileName.isEmpty()) {
        ShowMessage(QStringLiteral("This diary has not been saved yet, so there are no backups of it."));
        return;
    }
    // The day shown as the window shows it takes part in the comparison.
    CatchEmptyNumberFieldsOnExit(nullptr);
    TBackupsActions actions;
    actions.restoreDay = [this](QDate aDate, const TDay *aBackupDay) {
        RestoreDayFromBackup(aDate, aBackupDay);
    };
    actions.restoreDiary = [this](const TDiary &aBackup) { RestoreDiaryFromBackup(aBackup); };
    TBackupsForm form(
        *fDiary, fFileName, DateTimePicker1->date(), std::move(actions),
        [this] { return ToQDate(fEnvironment.now()); }, this);
    form.exec();
}

void TmainForm::RestoreDayFromBackup(QDate aDate, const TDay *aBackupDay) {
    // The day's entries are replaced: forget the current ones before.
    fTask = nullptr;
    fConversation = nullptr;
    fShopping = nullptr;
    const TDay &day = RestoreDay(*fDiary, aDate, aBackupDay);
    SetDialogUpdated(true);
    NoteDayChanged(day);
    GetData();
}

void TmainForm::RestoreDiaryFromBackup(const TDiary &aBackup) {
    const TDateTime shown = fDay->fDate;
    fTask = nullptr;
    fConversation = nullptr;
    fShopping = nullptr;
    fDay = nullptr;
    // Every day changes: the recovery file keeps the backup's days, and the
    // dates only the diary had as emptied.
    std::set<QDate> restored;
    for (const auto &day : aBackup.fDB)
        restored.insert(ToQDate(day->fDate));
    fChangedDays.Clear();
    for (const auto &day : fDiary->fDB) {
        if (restored.contains(ToQDate(day->fDate)))
            continue;
        fChangedDays.Note(*day);
        fChangedDays.NoteRemoved(*day);
    }
    RestoreDiary(*fDiary, aBackup);
    fDay = &fDiary->GetDay(shown);
    SetDialogUpdated(true);
    for (const auto &day : fDiary->fDB)
        NoteDayChanged(*day);
    GetData();
}

} // namespace maplewick
