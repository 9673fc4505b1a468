// Crash recovery in the window: the days changed since the last save are kept
// in a recovery file while the diary has unsaved changes (written a moment
// after a change, at most every few seconds), removed once they are saved or
// the user discarded them, and offered back when a window was killed before.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "model/DayCopy.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"

#include <QFileInfo>

#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace maplewick {

namespace {

constexpr int kRecoveryIntervalMs = 3000;

QString writtenAtText(const TRecoveryFile &aFile) {
    return QLocale().toString(aFile.WrittenAt(), QLocale::ShortFormat);
}

} // namespace

void TmainForm::NoteDayChanged(const TDay &aDay) {
    fChangedDays.Note(aDay);
    ScheduleRecoveryWrite();
}

void TmainForm::ScheduleRecoveryWrite() {
    if (!fDialogUpdated || fRecoveryTimer->isActive())
        return;
    // Soon after the change (once the handler that made it has finished),
    // but not more often than every few seconds.
    const qint64 since = fSinceRecoveryWrite.isValid() ? fSinceRecoveryWrite.elapsed() : kRecoveryIntervalMs;
    fRecoveryTimer->start(static_cast<int>(std::max<qint64>(0, kRecoveryIntervalMs - since)));
}

void TmainForm::WriteRecovery() {
    if (!fDiary || !fDay || !fDialogUpdated || fChangedDays.Empty())
        return;
    if (fBusy) { // a command is half-way: its diary may not be whole
        fRecoveryTimer->start(kRecoveryIntervalMs);
        return;
    }
    std::unique_ptr<TRecoveryFile> previous;
    // The diary got another name, or the kept changes were taken into
    // another diary: they move to that diary's file (a name that stands for
    // the same file keeps it, rewritten with the name).
    if (fRecovery && !fRecovery->IsFileFor(fFileName))
        previous = std::move(fRecovery);
    if (!fRecovery) {
        QString problem;
        fRecovery = TRecoveryFile::ForDiary(fFileName, &problem);
        if (!fRecovery) {
            // Said once: the typing goes on, unguarded.
            fSinceRecoveryWrite.start(); // tried again a few seconds later
            if (!problem.isEmpty() && !fRecoveryOffShown) {
                fRecoveryOffShown = true;
                ShowMessage(RecoveryOffText(problem));
            }
            return;
        }
    }

    // The day shown as its form stands, so that what is being typed is kept
    // before it is committed.
    TDay shown = CopyOfDay(*fDay);
    fDayFields.TakeReadableInto(shown);
    std::vector<TDay> emptied;
    emptied.reserve(fChangedDays.RemovedDates().size());
    std::vector<const TDay *> days;
    for (const TDay *day : fChangedDays.Days())
        days.push_back(day == fDay ? &shown : day);
    for (TDateTime date : fChangedDays.RemovedDates())
        days.push_back(&emptied.emplace_back(date));
    try {
        fRecovery->Write(fFileName, days);
        if (previous)
            previous->Remove();
    } catch (const TError &) {
        // The recovery file is a safety net only: a full or read-only state
        // folder must not interrupt the writing with messages.
    }
    fSinceRecoveryWrite.start();
}

void TmainForm::DiscardRecovery() {
    fRecoveryTimer->stop();
    fChangedDays.Clear();
    if (fRecovery)
        fRecovery->Remove();
    fRecovery.reset();
}

void TmainForm::OfferRecovery(bool aAtStartUp) {
    if (!fFileName.isEmpty()) {
        if (auto left = TRecoveryFile::LeftFor(fFileName); left && OfferKeptChanges(std::move(left)))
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
        !fFileName.isEmpty() && !diary.isEmpty() && ResolvedFilePath(diary) == ResolvedFilePath(fFileName);
    const bool forAnotherDiary = !forThisDiary && !diary.isEmpty() && QFileInfo::exists(diary);
    const QString text = forThisDiary      ? KeptChangesText(when, fFileName)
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
        fFileName.clear();
        OpenNewFile();
    }
    ApplyKeptChanges(kept);
    fRecovery = std::move(aLeft); // rewritten at once with what it now holds
    return true;
}

void TmainForm::ApplyKeptChanges(TDiary &aKept) {
    // Each kept day replaces the diary's day of that date, whole.
    for (auto &keptDay : aKept.fDB) {
        TDay &day = fDiary->GetDay(keptDay->fDate);
        day = std::move(*keptDay);
        fChangedDays.Note(day);
    }
    fTask = nullptr;
    fConversation = nullptr;
    fShopping = nullptr;
    SetDayShown(*fDay);
    SetDialogUpdated(true);
}

} // namespace maplewick
