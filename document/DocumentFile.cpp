#include "document/DocumentFile.h"

#include "model/SafeFileWrite.h"

#include <utility>

namespace maplewick {

TDocumentFile::TDocumentFile(QObject *aParent) : QObject(aParent) {}

TDocumentFile::~TDocumentFile() = default;

void TDocumentFile::SetModified(bool aModified) {
    if (fModified == aModified)
        return;
    fModified = aModified;
    emit modifiedChanged(aModified);
}

bool TDocumentFile::IsFileOfDiary(const QString &aFileName) const {
    return !fFileName.isEmpty() && ResolvedFilePath(aFileName) == ResolvedFilePath(fFileName);
}

bool TDocumentFile::ChangedOnDisk() const {
    return !fFileName.isEmpty() && fGuard.ChangedOnDisk(fFileName);
}

const TDiaryLock *TDocumentFile::RefusedLock() const {
    return fRefused.Refused() ? fRefused.Refused() : fGuard.Refused();
}

TDocumentOutcome TDocumentFile::TakeFile(const QString &aFileName) {
    fRefused = {};
    const TDiaryLock::TResult result = fGuard.Take(aFileName);
    if (result == TDiaryLock::TResult::HeldElsewhere || result == TDiaryLock::TResult::Blocked)
        return TDocumentOutcome::LockRefused(result);
    fTaken = result;
    return {};
}

void TDocumentFile::NoteMergedFile(const TFileIdentity &aMerged) {
    fGuard.NoteOnDisk(aMerged);
}

void TDocumentFile::NoteOnDisk() {
    fGuard.NoteOnDisk();
}

void TDocumentFile::SetFileName(const QString &aFileName) {
    if (fFileName == aFileName)
        return;
    fFileName = aFileName;
    emit fileNameChanged(aFileName);
}

void TDocumentFile::ReleaseFile(bool aKeepName) {
    fGuard.Forget();
    fTaken = TDiaryLock::TResult::NotPossible;
    if (!aKeepName)
        SetFileName({});
}

TDocumentOutcome TDocumentFile::Save(const TSaveRequest &aRequest) {
    if (fFileName.isEmpty())
        return TDocumentOutcome::Of(TDocumentOutcome::TKind::Cancelled); // no file: Save As names one
    // Another program's changes are not overwritten unasked.
    if (!aRequest.overwriteChanged && ChangedOnDisk())
        return TDocumentOutcome::Of(TDocumentOutcome::TKind::ChangedOnDisk);
    TDocumentOutcome outcome = Write(fFileName, aRequest);
    if (outcome.Done()) {
        fGuard.NoteOnDisk();
        SetModified(false);
        Saved();
    }
    return outcome;
}

TDocumentOutcome TDocumentFile::SaveAs(const QString &aFileName, const TSaveRequest &aRequest) {
    if (IsFileOfDiary(aFileName)) {
        TDocumentOutcome outcome = Save(aRequest);
        if (outcome.Done())
            SetFileName(aFileName); // the name the user chose for it
        return outcome;
    }
    fRefused = {};
    TDiaryFileGuard claim;
    const TDiaryLock::TResult result = claim.Take(aFileName);
    if (result == TDiaryLock::TResult::HeldElsewhere || result == TDiaryLock::TResult::Blocked) {
        fRefused = std::move(claim);
        return TDocumentOutcome::LockRefused(result);
    }
    // From here the diary's file is the new one, even when the writing
    // fails or is cancelled: the next Save tries that name again.
    fGuard = std::move(claim);
    fTaken = result;
    SetFileName(aFileName);
    TDocumentOutcome outcome = Write(aFileName, aRequest);
    if (!outcome.Done())
        return outcome;
    fGuard.NoteOnDisk();
    SetModified(false);
    Saved();
    return outcome;
}

TDocumentOutcome TDocumentFile::Write(const QString &aFileName, const TSaveRequest &aRequest) {
    if (aRequest.takeForm)
        aRequest.takeForm();
    return WriteFile(aFileName, aRequest.saveWithoutBackup);
}

} // namespace maplewick
