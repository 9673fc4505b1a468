#pragma once

// A file as it is on disk: which file (device and inode), its size and its
// modification time. Two identities differ when another program wrote the
// file, replaced it by another one (a file-sync tool, a copy from another
// machine) or removed it.

#include <QString>
#include <QtGlobal>

namespace maplewick {

struct TFileIdentity {
    bool fExists = false;
    quint64 fDevice = 0;
    quint64 fInode = 0;
    qint64 fSize = 0;
    qint64 fModifiedNanoseconds = 0;

    // The identity of the file aFileName stands for (symlinks followed).
    static TFileIdentity Of(const QString &aFileName);

    friend bool operator==(const TFileIdentity &, const TFileIdentity &) = default;
};

} // namespace maplewick
