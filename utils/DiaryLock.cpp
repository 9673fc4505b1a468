#include "utils/DiaryLock.h"

#include "model/SafeFileWrite.h"

#include <QFileInfo>

namespace maplewick {

TDiaryLock::TDiaryLock(const QString &aFileName)
    : fDiaryFileName(ResolvedFilePath(aFileName)), fLock(LockFileName(fDiaryFileName)) {}

QString TDiaryLock::LockFileName(const QString &aFileName) {
    const QFileInfo diary(ResolvedFilePath(aFileName));
    return diary.absolutePath() + QStringLiteral("/.") + diary.fileName() + QStringLiteral(".lock");
}

TDiaryLock::TResult TDiaryLock::TryLock() {
    return fLock.TryLock();
}

TDiaryLock::TResult TDiaryLock::TakeOver() {
    return fLock.TakeOver();
}

} // namespace maplewick
