#include "document/SafeSave.h"

#include "crypto/EncryptedDiary.h"
#include "model/DiaryWriter.h"
#include "model/SafeFileWrite.h"

#include <QFileInfo>

#include <optional>

namespace maplewick {

bool WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TEnvironment &aEnvironment, const TSaveWithoutBackup &aSaveWithoutBackup,
                          const TDiaryKey *aKey) {
    const TDateTime now = aEnvironment.now(); // one date for both backup names
    TSafeFileWrite file(aFileName);
    const QString &target = file.TargetFileName();
    if (aKey)
        WriteEncryptedDiary(file.Device(), *aKey, aDiary);
    else
        WriteDiary(file.Device(), aDiary);

    // The backup is a second name of the previous file, prepared while the
    // diary's name still holds it; it replaces today's earlier backup only
    // once the new file is in place.
    std::optional<TPendingBackup> backup;
    if (QFileInfo::exists(target))
        backup.emplace(target, now, aEnvironment);
    const bool withoutBackup = backup && !backup->Prepared();
    if (withoutBackup && !aSaveWithoutBackup(*backup->Failure()))
        return false; // the new file and the prepared name go with their owners
    file.Commit();
    if (withoutBackup)
        return true;
    if (backup)
        backup->Commit();
    TMWFileUtils::DeleteExpiredBackup(target, now, aMaxBackup);
    SyncFolder(QFileInfo(target).absolutePath());
    if (backup)
        TMWFileUtils::PauseAfterBackup(aEnvironment);
    return true;
}

} // namespace maplewick
