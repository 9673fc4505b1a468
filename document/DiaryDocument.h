#pragma once

// Maplewick's diary as a document: the diary and its file (TDocumentFile),
// the days changed since the last save and the crash-recovery file they are
// kept in. Every change to the diary comes through here, so that it is
// noted: the window's form taken into its day and its entries added or
// deleted (NoteDayChanged), a day or the whole diary restored from a
// backup, an import, the days a killed window kept. While the diary has
// unsaved changes, the changed days (the day shown as its form stands) are
// written to the recovery file a moment after a change, at most every few
// seconds; a save or the diary let go of removes it.
//
// An undo stack and, for an encrypted diary, its key belong here too.

#include "document/BackgroundRelease.h"
#include "document/ChangedDays.h"
#include "document/DocumentFile.h"
#include "document/RecoveryFile.h"
#include "model/UnitDiary.h"
#include "utils/Environment.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace maplewick {

class TDiaryView;

class TDiaryDocument : public TDocumentFile {
    Q_OBJECT

public:
    // aEnvironment gives the clock of the backups' dates and their pause.
    explicit TDiaryDocument(TEnvironment aEnvironment, QObject *aParent = nullptr);
    // Gives up the unsaved changes with the diary (a killed window keeps
    // them in the recovery file).
    ~TDiaryDocument() override;

    // The window that shows the diary, or none.
    void SetView(const TDiaryView *aView) { fView = aView; }

    // The diary: a new one until Open; null only after Close.
    TDiary *Diary() { return fDiary.get(); }
    const TDiary *Diary() const { return fDiary.get(); }
    // The diary's day of aDate, made when it has none (an empty day is no
    // change: a save leaves it out).
    TDay &DayOf(TDateTime aDate);

    // Reads aFileName in place of the diary; Refused (Locked) and nothing
    // changed when another window has it. A file that can not be read
    // (Refused as newer or as no diary, or Failed) leaves a new diary.
    TDocumentOutcome Open(const QString &aFileName);
    // A new diary without a file.
    void New();
    // Lets go of the diary and its file's lock; the name stays.
    void Close();

    // The changes. aDay, a day of the diary, was changed by the window's
    // form or entries (or is about to be).
    void NoteDayChanged(const TDay &aDay);
    // The diary's day of aDate becomes aBackupDay (emptied when null).
    TDay &RestoreDay(QDate aDate, const TDay *aBackupDay);
    // The diary's days become the backup's.
    void RestoreDiary(const TDiary &aBackup);
    // Adds the timed tasks of a task file (read whole before any is added);
    // returns how many. The diary counts as changed however it ends.
    qsizetype ImportTasks(const QString &aFileName, bool aIgnoreStartDateTime);
    // Each day a killed window kept replaces the diary's day of its date,
    // whole; aFile, which kept them, is the diary's recovery file from now.
    void TakeKeptDays(TDiary &aKept, std::unique_ptr<TRecoveryFile> aFile);
    // The days changed since the diary was opened or last saved.
    const TChangedDays &ChangedDays() const { return fChangedDays; }

    // The form may hold more than the recovery file: it is written again
    // soon, while the diary has unsaved changes.
    void ScheduleRecoveryWrite();
    // Writes the recovery file now (the timer's work).
    void WriteRecovery();
    // The changes are saved or given up: no recovery file any more.
    void DiscardRecovery();
    const TRecoveryFile *Recovery() const { return fRecovery.get(); }

signals:
    // The recovery file can not be kept, for the reason aProblem (said once
    // for the document; the typing goes on, unguarded).
    void recoveryUnavailable(const QString &aProblem);

protected:
    TDocumentOutcome WriteFile(const QString &aFileName,
                               const TSaveWithoutBackup &aSaveWithoutBackup) override;
    void Saved() override;

private:
    void ReleaseDiary();
    const TDay *DayShown() const;

    TEnvironment fEnvironment;
    std::unique_ptr<TDiary> fDiary = std::make_unique<TDiary>();
    const TDiaryView *fView = nullptr;
    TChangedDays fChangedDays;
    std::unique_ptr<TRecoveryFile> fRecovery;
    QTimer fRecoveryTimer;
    QElapsedTimer fSinceRecoveryWrite;
    bool fRecoveryOffSaid = false;
    // Frees the diaries let go of, off the interface thread.
    TBackgroundRelease fDiaryRelease;
};

} // namespace maplewick
