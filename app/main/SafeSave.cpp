#include "app/main/SafeSave.h"

#include "model/DiaryWriter.h"
#include "model/SafeFileWrite.h"
#include "utils/PendingBackup.h"

#include <QFileInfo>

#include <optional>

namespace maplewick {

void WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TEnvironment &aEnvironment) {
    const TDateTime now = aEnvironment.now(); // one date for both backup names
    TSafeFileWrite file(aFileName);
    const QString &target = file.TargetFileName();
    WriteDiary(file.Device(), aDiary);

    // The backup is a second name of the previous file, prepared while the
    // diary's name still holds it; it replaces today's earlier backup only
    // once the new file is in place.
    std::optional<TPendingBackup> backup;
    if (QFileInfo::exists(target))
        backup.emplace(target, now, aEnvironment);
    file.Commit();
    if (backup)
        backup->Commit();
    TMWFileUtils::DeleteExpiredBackup(target, now, aMaxBackup);
    SyncFolder(QFileInfo(target).absolutePath());
    if (backup)
        TMWFileUtils::PauseAfterBackup(aEnvironment);
}

} // namespace maplewick
