#pragma once

// Crash recovery: while a window's diary has unsaved changes, the days changed
// since the last save are kept in a small file in the user's state folder
// ($XDG_STATE_HOME/Orvalen/Maplewick/recovery, ~/.local/state when unset), in
// the diary's own file format; its notice text names the diary they belong to
// (empty for a new diary that has no file yet). Each recovery file has a lock
// of its own, held by the window that keeps it, so that what a killed window
// left behind can be told from what a running one writes.

#include "model/UnitDiary.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <span>

namespace maplewick {

QString RecoveryFolder();

class TRecoveryFile {
public:
    // The recovery file for the diary aDiaryFileName (a new diary: empty),
    // held by this window; nullptr when another running window holds it or
    // the state folder cannot be made. Nothing is written yet.
    static std::unique_ptr<TRecoveryFile> ForDiary(const QString &aDiaryFileName);
    // What a window that no longer runs kept for the diary aDiaryFileName,
    // now held by this window; nullptr when there is none.
    static std::unique_ptr<TRecoveryFile> LeftFor(const QString &aDiaryFileName);
    // What windows that no longer run kept for new diaries and for diaries
    // whose file is gone, the most recent first, now held by this window.
    static std::vector<std::unique_ptr<TRecoveryFile>> LeftWithoutDiary();

    // Names the file; locks nothing (the factories above take the lock).
    TRecoveryFile(const QString &aFileName, const QString &aDiaryFileName);
    TRecoveryFile(const TRecoveryFile &) = delete;
    TRecoveryFile &operator=(const TRecoveryFile &) = delete;
    // Releases the lock; the file stays (Remove deletes it).
    ~TRecoveryFile();

    const QString &FileName() const { return fFileName; }
    // The diary the kept days belong to, as written (empty: a new diary).
    const QString &DiaryFileName() const { return fDiaryFileName; }
    QDateTime WrittenAt() const;

    // Replaces the file's contents by aDays (atomically, as a save does).
    // Throws TFileError.
    void Write(const QString &aDiaryFileName, std::span<const TDay *const> aDays);
    // Reads the kept days into aKept (a new diary); false when the file is
    // damaged, and then aKept must not be used.
    bool Read(TDiary &aKept);
    void Remove();
    // A damaged file is moved out of the way under this name, kept.
    QString SetAside();

private:
    bool Lock();

    QString fFileName;
    QString fDiaryFileName;
    QLockFile fLock;
};

} // namespace maplewick
