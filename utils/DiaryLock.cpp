#include "utils/DiaryLock.h"

#include "model/SafeFileWrite.h"

#include <QFileInfo>

namespace maplewick {

TDiaryLock::TDiaryLock(const QString &aFileName)
    : fDiaryFileName(ResolvedFilePath(aFileName)), fLock(LockFileName(fDiaryFileName)) {
    // Held as long as the window has the diary open, however long that is:
    // only a holder that no longer runs makes a lock stale.
    fLock.setStaleLockTime(0);
}

QString TDiaryLock::LockFileName(const QString &aFileName) {
    const QFileInfo diary(ResolvedFilePath(aFileName));
    return diary.absolutePath() + QStringLiteral("/.") + diary.fileName() + QStringLiteral(".lock");
}

TDiaryLock::TResult TDiaryLock::TryLock() {
    if (fLock.isLocked() || fLock.tryLock(0))
        return TResult::Held;
    return fLock.error() == QLockFile::LockFailedError ? TResult::HeldElsewhere : TResult::NotPossible;
}

} // namespace maplewick
