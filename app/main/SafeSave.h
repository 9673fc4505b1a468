#pragma once

// Writing the diary file with its dated backup, so that a failed write loses
// nothing: afterwards the diary's file holds either the complete new
// contents, or its previous contents with the backups as they were.

#include "model/UnitDiary.h"
#include "utils/mwFileUtils.h"

#include <QString>

namespace maplewick {

// Moves the existing file to today's backup (MakeBackup with aMaxBackup),
// then writes aDiary as the current version. aExistedBeforeWrite tells
// whether a file of that name existed once the backup was made (false after
// a successful backup move). When the write fails, the previous file is put
// back under its name, the backups MakeBackup replaced or expired come back,
// and the writer's FileError is rethrown.
void WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TBackupEnvironment &aEnvironment, bool &aExistedBeforeWrite);

} // namespace maplewick
