// The File commands: new, open, the recent files, save and save as, and the
// question whether to save before the diary is replaced or the window closes.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "common/BusyGuard.h"
#include "common/DiaryFileTexts.h"
#include "common/FileQuestions.h"
#include "common/HeldDiaryLink.h"
#include "document/SafeSave.h"
#include "exchange/ExchangeTexts.h"
#include "model/ByteSink.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"
#include "model/MWError.h"
#include "search/DayTexts.h"
#include "spelling/SpellingSettings.h"
#include "utils/DiaryFolder.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>
#include <optional>

namespace maplewick {

namespace {

constexpr int kMaxBackup = 5;

// Why the diary can not be saved at all: a text longer than the file can
// hold, named as the window names it; empty when every text fits.
QString tooLongText(const TDiary &aDiary) {
    for (const auto &day : aDiary.fDB) {
        if (const auto found = FindLongText(*day, kMaxTextUnits))
            return TextTooLongText(found->where, QLocale().toString(ToQDate(day->fDate), QLocale::LongFormat),
                                   found->units, kMaxTextUnits);
    }
    return {};
}

} // namespace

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
    const QMessageBox::StandardButton answer = AskToSaveChanges(this);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    if (!fFileName.isEmpty()) {
        PictureToBytes();
        Save();
    } else {
        std::optional<TBusyRelease> release;
        if (fBusy)
            release.emplace(fBusy);
        MenuItemSaveAsClick(aSender);
    }
    // A Yes that did not end in a save (the save dialog or the question
    // about a changed file cancelled) keeps the diary: the command stops.
    return !GetDialogUpdated();
}

void TmainForm::MenuItemNewClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered() || !Ask(aSender))
        return;
    const TWaitCursor cursor;
    DiscardDiary();
    OpenNewFile();
}

void TmainForm::MenuItemOpenFileClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered() || !Ask(aSender))
        return;
    OpenDialog1->selectFile(fFileName);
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

TmainForm::TDiaryTake TmainForm::TakeDiary(const QString &aFileName, bool aAskHolder) {
    const TDiaryLock::TResult taken = fFileGuard.Take(aFileName);
    if (taken == TDiaryLock::TResult::Held || taken == TDiaryLock::TResult::NotPossible) {
        fHeldDiary->Follow(taken, aFileName);
        return TDiaryTake::Taken;
    }
    if (taken == TDiaryLock::TResult::HeldElsewhere && aAskHolder) {
        const TWaitCursor cursor;
        if (AskHolderToShow(aFileName))
            return TDiaryTake::ShownThere;
    }
    ShowMessage(LockRefusedText(aFileName, taken, *fFileGuard.Refused()));
    return TDiaryTake::Refused;
}

bool TmainForm::TakeDiaryFile(const QString &aFileName) {
    return TakeDiary(aFileName, false) == TDiaryTake::Taken;
}

bool TmainForm::OpenDiaryFile(const QString &aFileName) {
    if (TakeDiary(aFileName, true) != TDiaryTake::Taken)
        return false;
    fFileName = aFileName;
    DiscardDiary();
    if (!Open()) {
        ShowMessage(OpenFailureText(fFileName, *fDiary));
        fFileName.clear();
        OpenNewFile();
        return false;
    }
    OfferRecovery(false);
    return true;
}

void TmainForm::MenuItemSaveClick(QObject *aSender) {
    if (fFileName.isEmpty()) {
        MenuItemSaveAsClick(aSender);
        return;
    }
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    PictureToBytes();
    Save();
}

void TmainForm::MenuItemSaveAsClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    const QString remembered = fFileName;
    if (!fFileName.isEmpty()) {
        const QFileInfo file(fFileName);
        SaveDialog1->setDirectory(file.absolutePath());
        SaveDialog1->selectFile(file.fileName());
    } else {
        SaveDialog1->setDirectory(NewDiaryFolder(kSettingsKey));
        SaveDialog1->selectFile(DefaultDiaryFileName(DateTimePicker1->date().year()));
    }
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog1->setDefaultSuffix(kDiaryExtension.mid(1));
    PrepareDiaryDialog(*SaveDialog1);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) {
        fFileName = remembered;
        return;
    }
    const QString chosen = WithDiaryExtension(SaveDialog1->selectedFiles().constFirst());
    if (!TakeDiaryFile(chosen)) {
        fFileName = remembered;
        return;
    }
    fFileName = chosen;
    PictureToBytes();
    Save();
    if (GetDialogUpdated())
        return; // not saved: the question about a changed file was cancelled
    ShowTitle(DiaryWindowTitle(fFileName));
    TMWFileUtils::SaveRecentFile(fFileName);
    UpdateRecentFilesMenu();
    // The diary keeps its language under its new name.
    StoreDiarySpellingLanguage(fFileName, fSpellingLanguage);
}

void TmainForm::Save() {
    // Another program's changes are not overwritten unasked.
    if (!MaySaveOver(this, fFileGuard, fFileName, fBusy, [this] { MenuItemSaveAsClick(this); }))
        return;
    const TWaitCursor cursor;
    CatchEmptyNumberFieldsOnExit(nullptr);
    // Days that hold nothing are not written, except the day shown.
    std::erase_if(fDiary->fDB, [this](const auto &day) {
        const bool dropped = day.get() != fDay && !IsDayFilled(*day);
        if (dropped)
            fChangedDays.NoteRemoved(*day);
        return dropped;
    });
    // A failed save changes no file; its message says so.
    const bool existed = QFileInfo::exists(fFileName);
    bool backupKept = existed;
    try {
        if (const QString tooLong = tooLongText(*fDiary); !tooLong.isEmpty())
            throw TFileError(tooLong);
        const auto askWithoutBackup = [this, &backupKept](const TBackupFailure &aFailure) {
            backupKept = false;
            return AskToSaveWithoutBackup(this, fFileName, aFailure);
        };
        if (!WriteDiaryWithBackup(fFileName, *fDiary, kMaxBackup, fEnvironment, askWithoutBackup))
            return; // cancelled: still unsaved
    } catch (const TFileError &error) {
        throw TFileError(SaveFailureText(fFileName, error.Message(), existed));
    }
    fFileGuard.NoteOnDisk();
    SetDialogUpdated(false);
    DiscardRecovery();
    // Every save puts the file at the head of the recent files (a failed one
    // changes no file, so it changes no list either).
    TMWFileUtils::SaveRecentFile(fFileName);
    UpdateRecentFilesMenu();
    ShowDone(SavedText(ToQDateTime(fEnvironment.now()), backupKept));
}

} // namespace maplewick
