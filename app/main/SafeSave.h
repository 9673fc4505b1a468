#pragma once

// Writing the diary file with its dated backup so that nothing is lost: at
// every moment, a crash included, the diary's name holds a complete diary
// (the previous or the new one), and a failed write leaves the file and every
// backup as they were.

#include "model/UnitDiary.h"
#include "utils/mwFileUtils.h"

#include <QString>

namespace maplewick {

// Writes aDiary as the current version into a temporary file beside the
// diary (a symlinked diary: beside its target); then makes today's backup of
// the previous file without moving it (MakeBackup's link or copy), renames
// the new file over the diary, puts the backup in place of an earlier one of
// today and deletes the backup dated aMaxBackup days back, whether or not a
// previous file existed. Throws the writer's TFileError when the write fails.
void WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TEnvironment &aEnvironment);

} // namespace maplewick
