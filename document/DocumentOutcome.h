#pragma once

// What an Open, Save or Save As of a diary document came to. The document
// does the work and says what happened; the window asks its questions and
// shows its messages from this.

#include "utils/DiaryLock.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace maplewick {

struct TDocumentOutcome {
    enum class TKind {
        Done,          // opened, or saved
        Cancelled,     // the user said no to a question asked during the save
        Refused,       // nothing was read or written, for the reason below
        Failed,        // the file could not be read or written; a save's message says why
        ChangedOnDisk, // another program changed the file since it was read or written: nothing written
    };
    enum class TRefusal {
        None,
        Locked,       // another window has the file (or its lock's name is blocked): lockResult
        NewerVersion, // a newer Maplewick wrote it (version), nothing was read
        NoDiary,      // its first bytes are no diary this program reads, nothing was read
    };

    TKind kind = TKind::Done;
    TRefusal refusal = TRefusal::None;
    TDiaryLock::TResult lockResult = TDiaryLock::TResult::Held;
    // NewerVersion: the version the file names.
    qint32 version = 0;
    // A failed save: the message the user sees (it names the file and says
    // that no file was changed). Empty when a file could not be read.
    QString message;
    // A save that was done: the file as it was is kept as today's backup.
    bool backupKept = false;

    bool Done() const { return kind == TKind::Done; }

    static TDocumentOutcome Saved(bool aBackupKept) {
        TDocumentOutcome outcome;
        outcome.backupKept = aBackupKept;
        return outcome;
    }
    static TDocumentOutcome Of(TKind aKind) {
        TDocumentOutcome outcome;
        outcome.kind = aKind;
        return outcome;
    }
    static TDocumentOutcome LockRefused(TDiaryLock::TResult aResult) {
        TDocumentOutcome outcome = Of(TKind::Refused);
        outcome.refusal = TRefusal::Locked;
        outcome.lockResult = aResult;
        return outcome;
    }
    static TDocumentOutcome Newer(qint32 aVersion) {
        TDocumentOutcome outcome = Of(TKind::Refused);
        outcome.refusal = TRefusal::NewerVersion;
        outcome.version = aVersion;
        return outcome;
    }
    static TDocumentOutcome Refusal(TRefusal aRefusal) {
        TDocumentOutcome outcome = Of(TKind::Refused);
        outcome.refusal = aRefusal;
        return outcome;
    }
    static TDocumentOutcome Failure(QString aMessage = {}) {
        TDocumentOutcome outcome = Of(TKind::Failed);
        outcome.message = std::move(aMessage);
        return outcome;
    }
};

} // namespace maplewick
