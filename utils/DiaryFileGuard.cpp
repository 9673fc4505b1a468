#include "utils/DiaryFileGuard.h"

#include "model/SafeFileWrite.h"

namespace maplewick {

TDiaryLock::TResult TDiaryFileGuard::Take(const QString &aFileName) {
    return Take(aFileName, false);
}

TDiaryLock::TResult TDiaryFileGuard::TakeOver(const QString &aFileName) {
    return Take(aFileName, true);
}

TDiaryLock::TResult TDiaryFileGuard::Take(const QString &aFileName, bool aTakeOver) {
    const QString file = ResolvedFilePath(aFileName);
    fRefused.reset();
    if (fLock && file == fFileName)
        return TDiaryLock::TResult::Held;
    auto lock = std::make_unique<TDiaryLock>(file);
    const TDiaryLock::TResult result = aTakeOver ? lock->TakeOver() : lock->TryLock();
    if (result == TDiaryLock::TResult::HeldElsewhere || result == TDiaryLock::TResult::Blocked) {
        fRefused = std::move(lock);
        return result;
    }
    fLock = result == TDiaryLock::TResult::Held ? std::move(lock) : nullptr;
    if (file != fFileName)
        fOnDisk = {};
    fFileName = file;
    return result;
}

void TDiaryFileGuard::Forget() {
    fLock.reset();
    fFileName.clear();
    fOnDisk = {};
}

void TDiaryFileGuard::NoteOnDisk() {
    fOnDisk = TFileIdentity::Of(fFileName);
}

bool TDiaryFileGuard::ChangedOnDisk(const QString &aFileName) const {
    if (fFileName.isEmpty() || !fOnDisk.fExists || ResolvedFilePath(aFileName) != fFileName)
        return false;
    const TFileIdentity now = TFileIdentity::Of(fFileName);
    return now.fExists && now != fOnDisk;
}

} // namespace maplewick
