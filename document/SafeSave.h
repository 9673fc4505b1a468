#pragma once

// Writing the diary file with its dated backup so that nothing is lost: at
// every moment, a crash included, the diary's name holds a complete diary
// (the previous or the new one), and a failed write leaves the file and every
// backup as they were.

#include "crypto/DiaryKey.h"
#include "model/UnitDiary.h"
#include "utils/PendingBackup.h"
#include "utils/mwFileUtils.h"

#include <QString>

#include <functional>

namespace maplewick {

// Asked when today's backup of the previous file can not be made: true
// saves without it, false leaves everything as it was.
using TSaveWithoutBackup = std::function<bool(const TBackupFailure &aFailure)>;

// Writes aDiary as the current version into a temporary file beside the
// diary (a symlinked diary: beside its target); then makes today's backup of
// the previous file without moving it (MakeBackup's link or copy), renames
// the new file over the diary, puts the backup in place of an earlier one of
// today and deletes the backup dated aMaxBackup days back, whether or not a
// previous file existed. Throws the writer's TFileError when the write fails.
//
// When the backup can not be made (no hard links, and no room for the copy),
// aSaveWithoutBackup decides before anything is replaced. Returns false when
// it said no: the diary, every backup and the folder are as they were. A
// save without the backup deletes no older backup either.
//
// With aKey the diary is written encrypted with it: the new file is the
// container from its first byte, and the backup, a second name or a copy of
// the previous file, is as encrypted as that file was.
bool WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TEnvironment &aEnvironment, const TSaveWithoutBackup &aSaveWithoutBackup,
                          const TDiaryKey *aKey = nullptr);

} // namespace maplewick
