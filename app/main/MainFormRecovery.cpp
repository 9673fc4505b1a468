// Crash recovery in the window: the document keeps the days changed since the
// last save in a recovery file while the diary has unsaved changes; the
// window gives it the form of the day shown as it stands, and offers back
// what a window that was killed kept.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

namespace maplewick {

namespace {

QString writtenAtText(const TRecoveryFile &aFile) {
    return QLocale().toString(aFile.WrittenAt(), QLocale::ShortFormat);
}

} // namespace

void TmainForm::TakeFormAsItStands(TDay &aDay) const {
    fDayFields.TakeReadableInto(aDay);
}

void TmainForm::OfferRecovery(bool aAtStartUp) {
    if (!FileName().isEmpty()) {
        if (auto left = TRecoveryFile::LeftFor(FileName()); left && OfferKeptChanges(std::move(left)))
            return;
    }
    // What was kept for new diaries, or for diaries that are gone, is offered
    // at start-up into a new diary, one at a time, while nothing is changed.
    if (!aAtStartUp)
        return;
    for (auto &left : TRecoveryFile::LeftWithoutDiary()) {
        if (GetDialogUpdated() || OfferKeptChanges(std::move(left)))
            return;
    }
}

bool TmainForm::OfferKeptChanges(std::unique_ptr<TRecoveryFile> aLeft) {
    TDiary kept;
    if (!aLeft->Read(kept)) {
        // Never applied in part: the file is set aside as it is.
        const QString diary = aLeft->DiaryFileName();
        ShowMessage(DamagedRecoveryText(diary, aLeft->SetAside()));
        return false;
    }
    // Kept for the diary open (under this name or another one for the same
    // file), for another diary that is there, for a new diary, or for a
    // diary that is gone.
    const QString diary = aLeft->DiaryFileName();
    const QString when = writtenAtText(*aLeft);
    const bool forThisDiary =
        !FileName().isEmpty() && !diary.isEmpty() && ResolvedFilePath(diary) == ResolvedFilePath(FileName());
    const bool forAnotherDiary = !forThisDiary && !diary.isEmpty() && QFileInfo::exists(diary);
    const QString text = forThisDiary      ? KeptChangesText(when, FileName())
                         : forAnotherDiary ? KeptChangesOfAnotherDiaryText(when, diary)
                         : diary.isEmpty() ? KeptNewDiaryText(when)
                                           : KeptChangesOfGoneDiaryText(when, diary);
    QMessageBox question(QMessageBox::Question, kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                         this);
    question.setDefaultButton(QMessageBox::Yes);
    // Recovering writes nothing to the diary's file: a reflexive Escape takes
    // the safe way and keeps the changes.
    question.setEscapeButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes) {
        aLeft->Remove();
        return true;
    }
    if (forAnotherDiary) {
        // The diary open is unchanged: it gives way to that one (and what
        // was kept for it under its own name is offered first). Refused
        // (open in another window) or unreadable, the kept file stays for
        // another time.
        if (!OpenDiaryFile(diary))
            return true;
    } else if (!forThisDiary) {
        OpenNewFile();
    }
    ApplyKeptChanges(kept, std::move(aLeft));
    return true;
}

void TmainForm::ApplyKeptChanges(TDiary &aKept, std::unique_ptr<TRecoveryFile> aFile) {
    // The file that kept them is rewritten soon with what the diary now holds.
    fDocument.TakeKeptDays(aKept, std::move(aFile));
    SetDialogUpdated(true);
}

} // namespace maplewick
