#pragma once

// What both programs' diary documents share: the diary's file name, the lock
// and the identity of its file, whether the diary has unsaved changes, and
// the steps of Save and Save As around the writing, which each document does
// for its own day type. A new diary has no file name.
//
// The signals: modifiedChanged when the changed flag changes; fileNameChanged
// when the diary gets another file (Open, Save As, New); daysChanged when
// days changed other than through the window's form (a restore of a day, an
// import, a recovery: their entries may be new ones); daysReplaced when every
// day is new (Open, New, a restore of the whole diary: nothing that pointed
// into the diary is valid any more; it comes before the other signals of
// that change).

#include "document/DocumentOutcome.h"
#include "document/SafeSave.h"
#include "utils/DiaryFileGuard.h"

#include <QObject>
#include <QString>

#include <functional>

namespace maplewick {

class TDocumentFile : public QObject {
    Q_OBJECT

public:
    ~TDocumentFile() override;

    // The diary's file as the user named it; empty for a new diary.
    const QString &FileName() const { return fFileName; }
    bool IsModified() const { return fModified; }
    void SetModified(bool aModified);

    // aFileName names the diary's file (symlinks followed).
    bool IsFileOfDiary(const QString &aFileName) const;
    // Another program wrote or replaced the diary's file since it was read or
    // last written (a file that is gone counts as unchanged).
    bool ChangedOnDisk() const;
    // The diary took in its file as it was when aMerged was taken of it (a
    // merge read it): a save no longer asks about that version of the file,
    // only about one written after it.
    void NoteMergedFile(const TFileIdentity &aMerged);
    // The lock the last refused Open or Save As could not have.
    const TDiaryLock *RefusedLock() const;
    // How the diary's file was taken: Held (its lock is held), or
    // NotPossible (no lock could be made there: the file is unguarded).
    TDiaryLock::TResult FileLock() const { return fTaken; }

    struct TSaveRequest {
        // The user said that another program's changes to the file may be
        // overwritten.
        bool overwriteChanged = false;
        // Takes what the window shows into the diary, right before it is
        // written (it may throw, and then nothing is written).
        std::function<void()> takeForm;
        // Asked when today's backup of the previous file can not be made.
        TSaveWithoutBackup saveWithoutBackup;
    };
    // Writes the diary to its file. ChangedOnDisk (and nothing written) when
    // another program changed the file and the request does not overwrite
    // it; Cancelled when the user said no during the save; Failed with the
    // message when the file could not be written (it is unchanged). A done
    // save leaves the diary unmodified.
    TDocumentOutcome Save(const TSaveRequest &aRequest);
    // Writes the diary to aFileName, which becomes its file (its name and
    // lock) once its lock is taken, whether the writing then succeeds or not.
    // Refused (Locked), and the diary keeps its own file, when another window
    // has aFileName; a name of the diary's own file is a Save.
    TDocumentOutcome SaveAs(const QString &aFileName, const TSaveRequest &aRequest);

signals:
    void modifiedChanged(bool aModified);
    void fileNameChanged(const QString &aFileName);
    void daysChanged();
    void daysReplaced();

protected:
    explicit TDocumentFile(QObject *aParent = nullptr);

    // Takes aFileName's lock in place of the diary's; Refused (Locked) and
    // nothing changed when another window has it.
    TDocumentOutcome TakeFile(const QString &aFileName);
    // The file as it is now is the one the diary was read from or written to.
    void NoteOnDisk();
    void SetFileName(const QString &aFileName);
    // The diary's file is let go of: its lock goes, and the name with it
    // unless aKeepName (a window that closes still names its last file).
    void ReleaseFile(bool aKeepName = false);

    // Writes the diary to aFileName in the document's own way (Maplewick
    // keeps a dated backup): Done, Cancelled, or Failed with the message.
    virtual TDocumentOutcome WriteFile(const QString &aFileName,
                                       const TSaveWithoutBackup &aSaveWithoutBackup) = 0;
    // After a save was done, the diary unmodified.
    virtual void Saved() {}

private:
    TDocumentOutcome Write(const QString &aFileName, const TSaveRequest &aRequest);

    QString fFileName;
    bool fModified = false;
    TDiaryFileGuard fGuard;
    TDiaryLock::TResult fTaken = TDiaryLock::TResult::NotPossible;
    // The guard of the last file that could not be had.
    TDiaryFileGuard fRefused;
};

} // namespace maplewick
