#pragma once

// The copy that stands in for a hard link where a file system has none.

#include <QString>

namespace maplewick {

// Copies aFileName into aCopyName itself, with plain reads and writes (no
// temporary file of another name: a process killed in the middle leaves
// only aCopyName, which the caller replaces next time). aCopyName is
// created, or emptied when it is there, but never written through a link;
// it gets the original's owner, group and mode as far as the user may set
// them, and is on the disk before this returns. Returns 0, or the errno
// value of the step that failed; a failed copy may leave part of the file
// under aCopyName for the caller to remove.
int CopyFileSynced(const QString &aFileName, const QString &aCopyName);

} // namespace maplewick
