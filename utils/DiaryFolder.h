#pragma once

// Where a diary that has no file yet is proposed to go: the folder the user
// chose for it at the very first start, else the Documents folder. Never the
// working folder, which is whatever the program was started from (a source
// tree, the root folder).

#include <QString>

namespace maplewick {

// The user's Documents folder (the home folder when there is none).
QString DocumentsFolder();

// The folder proposed for the first save of a new diary, and for its exports:
// the one stored under aSettingsKey while it is a folder, else
// DocumentsFolder().
QString NewDiaryFolder(const QString &aSettingsKey);

// Stores aFolder as the folder for new diaries under aSettingsKey.
void StoreNewDiaryFolder(const QString &aSettingsKey, const QString &aFolder);

// True when nothing at all is stored under aSettingsKey: the very first start.
bool NoSettingsYet(const QString &aSettingsKey);

} // namespace maplewick
