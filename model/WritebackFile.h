#pragma once

// A file that hands what is written to the disk as it goes: every few
// megabytes it starts the kernel's writeback of them without waiting for it.
// A large save then overlaps its serialising with the disk, and the sync at
// its end waits only for the last part instead of for the whole file.

#include <QFile>

namespace maplewick {

class TWritebackFile : public QFile {
public:
    // How much is written before its writeback is started.
    static constexpr qint64 kWritebackStep = qint64{8} * 1024 * 1024;

protected:
    qint64 writeData(const char *aData, qint64 aCount) override;

private:
    qint64 fWritten = 0;
    qint64 fWrittenBack = 0; // the part whose writeback has been started
};

} // namespace maplewick
