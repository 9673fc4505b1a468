// File > Backups...: the backups window over the open diary, and the two
// restores it asks for. A restore changes the diary in memory only: it is
// marked changed, and the next save keeps its file as it is now in today's
// backup, so nothing saved is lost.

#include "app/main/UnitMainForm.h"

#include "backups/BackupsForm.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"

#include <QDateTimeEdit>

namespace maplewick {

void TmainForm::MenuItemBackupsClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    if (FileName().isEmpty()) {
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
        *fDocument.Diary(), FileName(), DateTimePicker1->date(), std::move(actions),
        [this] { return ToQDate(fEnvironment.now()); }, this);
    form.exec();
}

// The document notes the restored days and says so; the window shows its
// day again (daysChanged, daysReplaced).
void TmainForm::RestoreDayFromBackup(QDate aDate, const TDay *aBackupDay) {
    fDocument.RestoreDay(aDate, aBackupDay);
    SetDialogUpdated(true);
}

void TmainForm::RestoreDiaryFromBackup(const TDiary &aBackup) {
    const TDateTime shown = fDay->fDate;
    fDocument.RestoreDiary(aBackup);
    fDay = &fDocument.DayOf(shown);
    SetDialogUpdated(true);
    GetData();
}

} // namespace maplewick
