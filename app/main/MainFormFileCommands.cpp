// The File commands: new, open, the recent files, save and save as, and the
// question whether to save before the diary is replaced or the window closes.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "common/BusyGuard.h"
#include "common/DiaryFileTexts.h"
#include "common/HeldDiaryLink.h"
#include "exchange/ExchangeTexts.h"
#include "model/DateTimeConv.h"
#include "spelling/SpellingSettings.h"
#include "utils/DiaryFolder.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace maplewick {

void TmainForm::PrepareDiaryDialog(QFileDialog &aDialog) const {
    aDialog.setNameFilters({kDiaryFilter});
    aDialog.selectNameFilter(kDiaryFilter);
}

bool TmainForm::Ask(QObject *aSender) {
    // The form is taken into the day before the question, also when the
    // caller holds the busy flag (as every command that replaces the diary
    // does), so that a value typed into a number field is neither lost nor
    // left out of the question.
    CatchEmptyNumberFieldsOnExit(fBusy ? nullptr : aSender);
    if (!GetDialogUpdated())
        return true;
    return fFileCommands.AskToSave();
}

void TmainForm::MenuItemNewClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered() || !Ask(aSender))
        return;
    const TWaitCursor cursor;
    OpenNewFile();
}

void TmainForm::MenuItemOpenFileClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered() || !Ask(aSender))
        return;
    OpenDialog1->selectFile(FileName());
    PrepareDiaryDialog(*OpenDialog1);
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QString chosen = OpenDialog1->selectedFiles().value(0);
    if (!QFileInfo::exists(chosen)) {
        ShowMessage(FileDoesNotExistMessage(chosen));
        return;
    }
    OpenDiaryFile(chosen);
}

void TmainForm::OpenRecentFile(QObject *aSender, const QString &aName) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.Entered() || !Ask(aSender))
        return;
    if (QFileInfo::exists(aName)) {
        OpenDiaryFile(aName);
    } else {
        TMWFileUtils::RemoveRecentFile(aName);
        UpdateRecentFilesMenu();
        ShowMessage(FileDoesNotExistMessage(aName));
    }
}

bool TmainForm::OpenDiaryFile(const QString &aFileName) {
    switch (Open(aFileName, true)) {
    case TDiaryTake::Taken:
        OfferRecovery(false);
        OfferConflictCopies();
        return true;
    case TDiaryTake::Unreadable:
        ShowNewDiary(); // the document holds a new diary
        return false;
    case TDiaryTake::ShownThere:
    case TDiaryTake::Refused:
        break; // the diary shown stays
    }
    return false;
}

void TmainForm::MenuItemSaveClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    Save();
}

void TmainForm::MenuItemSaveAsClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    fFileCommands.SaveAs();
}

bool TmainForm::Save() {
    return fFileCommands.Save();
}

void TmainForm::TakeFormForSave() {
    PictureToBytes();
    // The day is shown on as it is: the charts stay as they are.
    TakeFormIntoDay();
}

std::optional<QString> TmainForm::ChooseSaveAsName() {
    if (!FileName().isEmpty()) {
        const QFileInfo file(FileName());
        SaveDialog1->setDirectory(file.absolutePath());
        SaveDialog1->selectFile(file.fileName());
    } else {
        SaveDialog1->setDirectory(NewDiaryFolder(kSettingsKey));
        SaveDialog1->selectFile(DefaultDiaryFileName(DateTimePicker1->date().year()));
    }
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog1->setDefaultSuffix(kDiaryExtension.mid(1));
    PrepareDiaryDialog(*SaveDialog1);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return std::nullopt;
    return WithDiaryExtension(SaveDialog1->selectedFiles().constFirst());
}

void TmainForm::ShowSaved(const TDocumentOutcome &aOutcome, bool aRenamed) {
    if (aRenamed) {
        ShowTitle(DiaryWindowTitle(FileName()));
        // The diary keeps its language under its new name.
        StoreDiarySpellingLanguage(FileName(), fSpellingLanguage);
    }
    RememberMergedCopies(FileName(), fMergedCopies);
    fMergedCopies.clear();
    // Every save puts the file at the head of the recent files (a failed one
    // changes no file, so it changes no list either).
    TMWFileUtils::SaveRecentFile(FileName());
    UpdateRecentFilesMenu();
    ShowDone(SavedText(ToQDateTime(fEnvironment.now()), aOutcome.backupKept));
}

} // namespace maplewick
