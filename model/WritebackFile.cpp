#include "model/WritebackFile.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace maplewick {

qint64 TWritebackFile::writeData(const char *aData, qint64 aCount) {
    const qint64 written = QFile::writeData(aData, aCount);
    if (written <= 0)
        return written;
    fWritten += written;
#ifdef Q_OS_LINUX
    if (fWritten - fWrittenBack >= kWritebackStep && handle() >= 0) {
        // Only starts the writeback (no wait); a failure here shows at the
        // sync, which every caller does.
        (void)::sync_file_range(handle(), fWrittenBack, fWritten - fWrittenBack, SYNC_FILE_RANGE_WRITE);
        fWrittenBack = fWritten;
    }
#endif
    return written;
}

} // namespace maplewick
