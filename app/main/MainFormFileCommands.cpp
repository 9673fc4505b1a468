// The File commands: new, open, the recent files, save and save as, and the
// question whether to save before the diary is replaced or the window closes.

#include "app/main/UnitMainForm.h"

#include "app/main/FilledDays.h"
#include "app/main/MainFormTexts.h"
#include "app/main/SafeSave.h"
#include "common/BusyGuard.h"
#include "common/DiaryFileTexts.h"
#include "exchange/ExchangeTexts.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <optional>

namespace maplewick {

namespace {

constexpr int kMaxBackup = 5;

} // namespace

void TmainForm::PrepareDiaryDialog(QFileDialog &aDialog) const {
    aDialog.setNameFilters({kDiaryFilter});
    aDialog.selectNameFilter(kDiaryFilter);
}

void TmainForm::Ask(QObject *aSender) {
    // The form is taken into the day before the question, also when the
    // caller holds the busy flag (as every command that replaces the diary
    // does), so that a value typed into a number field is neither lost nor
    // left out of the question.
    CatchEmptyNumberFieldsOnExit(fBusy ? nullptr : aSender);
    if (!GetDialogUpdated())
        return;
    QMessageBox question(QMessageBox::Question, kApplicationTitle, kSaveQuestion,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;
    if (!fFileName.isEmpty()) {
        PictureToBytes();
        Save();
    } else {
        std::optional<TBusyRelease> release;
        if (fBusy)
            release.emplace(fBusy);
        MenuItemSaveAsClick(aSender);
    }
}

void TmainForm::MenuItemNewClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.entered())
        return;
    Ask(aSender);
    const TWaitCursor cursor;
    DiscardDiary();
    OpenNewFile();
}

void TmainForm::MenuItemOpenFileClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.entered())
        return;
    Ask(aSender);
    OpenDialog1->selectFile(fFileName);
    PrepareDiaryDialog(*OpenDialog1);
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QString chosen = OpenDialog1->selectedFiles().value(0);
    if (!QFileInfo::exists(chosen)) {
        ShowMessage(FileDoesNotExistMessage(chosen));
        return;
    }
    fFileName = chosen;
    DiscardDiary();
    if (!Open()) {
        ShowMessage(OpenFailureText(fFileName, *fDiary));
        fFileName.clear();
        OpenNewFile();
    }
}

void TmainForm::OpenRecentFile(QObject *aSender, const QString &aName) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.entered())
        return;
    Ask(aSender);
    if (QFileInfo::exists(aName)) {
        fFileName = aName;
        DiscardDiary();
        if (!Open()) {
            ShowMessage(OpenFailureText(fFileName, *fDiary));
            fFileName.clear();
            OpenNewFile();
        }
    } else {
        TMWFileUtils::RemoveRecentFile(aName);
        UpdateRecentFilesMenu();
        ShowMessage(FileDoesNotExistMessage(aName));
    }
}

void TmainForm::MenuItemSaveClick(QObject *aSender) {
    if (fFileName.isEmpty()) {
        MenuItemSaveAsClick(aSender);
        return;
    }
    const TBusyGuard guard(fBusy);
    if (!guard.entered())
        return;
    PictureToBytes();
    Save();
}

void TmainForm::MenuItemSaveAsClick(QObject *) {
    const TBusyGuard guard(fBusy);
    if (!guard.entered())
        return;
    const QString remembered = fFileName;
    if (!fFileName.isEmpty()) {
        const QFileInfo file(fFileName);
        SaveDialog1->setDirectory(file.absolutePath());
        SaveDialog1->selectFile(file.fileName());
    } else {
        SaveDialog1->setDirectory(QDir::currentPath());
        SaveDialog1->selectFile(DefaultDiaryFileName(DateTimePicker1->date().year()));
    }
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog1->setDefaultSuffix(kDiaryExtension.mid(1));
    PrepareDiaryDialog(*SaveDialog1);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) {
        fFileName = remembered;
        return;
    }
    fFileName = SaveDialog1->selectedFiles().constFirst();
    fFileName = WithDiaryExtension(fFileName);
    PictureToBytes();
    Save();
    setWindowTitle(DiaryWindowTitle(fFileName));
    TMWFileUtils::SaveRecentFile(fFileName);
    UpdateRecentFilesMenu();
}

void TmainForm::Save() {
    const TWaitCursor cursor;
    CatchEmptyNumberFieldsOnExit(nullptr);
    // Days that hold nothing are not written, except the day shown.
    std::erase_if(fDiary->fDB, [this](const auto &day) { return day.get() != fDay && !IsDayFilled(*day); });
    WriteDiaryWithBackup(fFileName, *fDiary, kMaxBackup, fEnvironment);
    SetDialogUpdated(false);
    // Every save puts the file at the head of the recent files (a failed one
    // changes no file, so it changes no list either).
    TMWFileUtils::SaveRecentFile(fFileName);
    UpdateRecentFilesMenu();
}

} // namespace maplewick
