#include "utils/FileIdentity.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace maplewick {

TFileIdentity TFileIdentity::Of(const QString &aFileName) {
    TFileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(aFileName).constData(), &status) != 0)
        return identity;
    identity.fExists = true;
    identity.fDevice = static_cast<quint64>(status.st_dev);
    identity.fInode = static_cast<quint64>(status.st_ino);
    identity.fSize = static_cast<qint64>(status.st_size);
    identity.fModifiedNanoseconds =
        static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + static_cast<qint64>(status.st_mtim.tv_nsec);
#else
    const QFileInfo info(aFileName);
    if (!info.exists())
        return identity;
    identity.fExists = true;
    identity.fSize = info.size();
    identity.fModifiedNanoseconds = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return identity;
}

} // namespace maplewick
