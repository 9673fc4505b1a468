#pragma once

// Diaries to and from bytes in memory, over a random-access buffer or over a
// device that behaves like a pipe (no size, no seeking). Shared by the tests
// and the reader's fuzz target.

#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace maplewick::test {

// Bytes that come like from a pipe. (A QBuffer that only claims to be
// sequential would keep reading from position 0.)
class TPipeDevice : public QIODevice {
public:
    explicit TPipeDevice(const QByteArray &aBytes) : fBytes(aBytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return fBytes.size() - fPos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *aData, qint64 aMax) override {
        const qint64 count = std::min(aMax, fBytes.size() - fPos);
        std::memcpy(aData, fBytes.constData() + fPos, static_cast<size_t>(count));
        fPos += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray fBytes;
    qint64 fPos = 0;
};

// Reads a diary (full or classic, by its type) from bytes.
template <class Diary> bool ReadFromBytes(const QByteArray &aBytes, Diary &aDiary, bool aSequential = false) {
    if (aSequential) {
        TPipeDevice pipe(aBytes);
        return ReadDiary(pipe, aDiary);
    }
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDiary(buffer, aDiary);
}

// The bytes the writer makes of a diary.
template <class Diary> QByteArray WriteToBytes(const Diary &aDiary) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, aDiary);
    return buffer.data();
}

} // namespace maplewick::test
