#include "utils/Environment.h"

#include "utils/SyncedCopy.h"

#include <QThread>

#include <filesystem>
#include <system_error>

namespace maplewick {

void TEnvironment::Pause(int aMilliseconds) const {
    if (sleep)
        sleep(aMilliseconds);
    else
        QThread::msleep(aMilliseconds);
}

bool TEnvironment::Link(const QString &aExisting, const QString &aLink) const {
    if (hardLink)
        return hardLink(aExisting, aLink);
    std::error_code error;
    std::filesystem::create_hard_link(aExisting.toStdU16String(), aLink.toStdU16String(), error);
    return !error;
}

int TEnvironment::Copy(const QString &aExisting, const QString &aCopy) const {
    return copy ? copy(aExisting, aCopy) : CopyFileSynced(aExisting, aCopy);
}

} // namespace maplewick
