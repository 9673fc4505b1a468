#include "common/FileCommands.h"

#include "common/BusyGuard.h"
#include "common/DiaryFileTexts.h"
#include "common/FileQuestions.h"
#include "model/MWError.h"

#include <QMessageBox>

namespace maplewick {

TFileCommands::TFileCommands(QWidget &aWindow, TDocumentFile &aDocument, TFileCommandsWindow &aCommands)
    : fWindow(aWindow), fDocument(aDocument), fCommands(aCommands) {}

bool TFileCommands::AskToSave() {
    switch (AskToSaveChanges(&fWindow)) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes:
        // A Yes that does not end in a save (a dialog or question cancelled)
        // keeps the diary: the command stops.
        return Save();
    default:
        return false;
    }
}

bool TFileCommands::Save() {
    if (fDocument.FileName().isEmpty())
        return SaveAs();
    return Write(fDocument.FileName(), false);
}

bool TFileCommands::SaveAs() {
    const std::optional<QString> chosen = fCommands.ChooseSaveAsName();
    return chosen && Write(*chosen, true);
}

bool TFileCommands::Write(const QString &aFileName, bool aSaveAs) {
    TDocumentFile::TSaveRequest request;
    request.takeForm = [this] { fCommands.TakeFormForSave(); };
    request.saveWithoutBackup = [&](const TBackupFailure &aFailure) {
        return AskToSaveWithoutBackup(&fWindow, aFileName, aFailure);
    };
    for (;;) {
        TDocumentOutcome outcome;
        {
            const TWaitCursor cursor;
            outcome = aSaveAs ? fDocument.SaveAs(aFileName, request) : fDocument.Save(request);
        }
        switch (outcome.kind) {
        case TDocumentOutcome::TKind::Done:
            fCommands.ShowSaved(outcome, aSaveAs);
            return true;
        case TDocumentOutcome::TKind::Cancelled:
            return false;
        case TDocumentOutcome::TKind::Refused:
            ShowMessage(LockRefusedText(aFileName, outcome.lockResult, *fDocument.RefusedLock()));
            return false;
        case TDocumentOutcome::TKind::Failed:
            throw TFileError(outcome.message);
        case TDocumentOutcome::TKind::ChangedOnDisk:
            // Another program's changes are not overwritten unasked.
            switch (AskAboutChangedFile(&fWindow, aFileName, fCommands.PrepareChangedFileMerge(aFileName))) {
            case TChangedFileAnswer::Merge:
                // The merged diary is shown, marked changed: the user saves it.
                fCommands.MergeChangedFile();
                return false;
            case TChangedFileAnswer::Overwrite:
                request.overwriteChanged = true;
                continue;
            case TChangedFileAnswer::SaveAs:
                return SaveAs();
            case TChangedFileAnswer::Cancel:
                return false;
            }
        }
        return false;
    }
}

void TFileCommands::ShowMessage(const QString &aText) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, &fWindow);
    box.exec();
}

} // namespace maplewick
