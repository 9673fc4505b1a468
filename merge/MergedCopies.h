#pragma once

// The conflict copies a saved merge took into a diary, remembered in the
// settings ("MergedConflictCopies", one "diary<TAB>copy<TAB>size<TAB>written"
// entry each, the latest first), so that a copy left beside the diary is not
// offered again: against the versions this machine kept after that save, a
// copy can look as if it brought back what the merge settled.
//
// A copy counts as the one merged while it has the name, size and
// modification time it had then; a copy rewritten since is offered again.

#include <QString>
#include <QStringList>

#include <vector>

namespace maplewick {

// What identifies a copy on the disk now ("size<TAB>written"); empty when it
// is gone.
QString CopyIdentity(const QString &aCopy);

// aCopy, as it is on the disk now, was taken into the saved diary aDiary.
bool MergedBefore(const QString &aDiary, const QString &aCopy);

struct TMergedCopy {
    QString fileName;
    QString identity; // CopyIdentity when it was read for the merge
};

// The copies were taken into aDiary, which was just saved.
void RememberMergedCopies(const QString &aDiary, const std::vector<TMergedCopy> &aCopies);

} // namespace maplewick
