// The diary readers, full and classic, on arbitrary bytes. Besides the
// sanitizers and the memory limits this checks two properties:
// - whatever reads successfully, written and read again, is the same diary
//   (compared through the bytes the writer makes of each);
// - a sequential device (no size to bound lengths by) gives the same result
//   and the same partly read diary as a random-access one.

#include "DiaryReader.h"
#include "DiaryVersions.h"
#include "DiaryWriter.h"
#include "FuzzCheck.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

using namespace maplewick;
using maplewick::fuzz::Require;

namespace {

// Bytes that come like from a pipe: no size, no seeking. (A QBuffer that
// only claims to be sequential would keep reading from position 0.)
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(const QByteArray &aBytes) : fBytes(aBytes) { open(QIODevice::ReadOnly); }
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

template <class Diary> bool read(const QByteArray &aBytes, Diary &aDiary, bool aSequential) {
    if (aSequential) {
        PipeDevice pipe(aBytes);
        return ReadDiary(pipe, aDiary);
    }
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDiary(buffer, aDiary);
}

template <class Diary> QByteArray written(const Diary &aDiary) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, aDiary);
    return buffer.data();
}

template <class Diary> void check(const QByteArray &aBytes, int aWrittenVersion) {
    Diary diary;
    const bool ok = read(aBytes, diary, false);
    const QByteArray bytes = written(diary);

    Diary fromPipe;
    Require(read(aBytes, fromPipe, true) == ok, "a sequential device reads with the same result");
    Require(written(fromPipe) == bytes, "a sequential device reads the same diary");
    if (!ok)
        return;

    Require(diary.fVersion == aWrittenVersion, "a read diary has the version it is written with");
    Diary again;
    Require(read(bytes, again, false), "a written diary reads back");
    Require(written(again) == bytes, "a written diary reads back unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    const QByteArray bytes = fuzz::InputBytes(aData, aSize);
    check<TDiary>(bytes, kCurrentVersion);
    check<classic::TDiary>(bytes, kClassicVersion);
    return 0;
}
