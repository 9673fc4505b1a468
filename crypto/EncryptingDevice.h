#pragma once

// A write-only device that encrypts what is written to it into another
// device: the container's header first, then the bytes in secret-stream
// chunks. Finish() writes the last chunk, tagged as the last; a container
// without it reads as cut short. A failed write of the target fails the
// write here with the target's error text.

#include "crypto/DiaryKey.h"

#include <QIODevice>

#include <vector>

namespace maplewick {

class TEncryptingDevice : public QIODevice {
public:
    // Opens itself for writing; the header is written at once.
    TEncryptingDevice(QIODevice &aTarget, const TDiaryKey &aKey);
    ~TEncryptingDevice() override;

    // Encrypts what is left as the last chunk and hands everything to the
    // target. Throws TFileError when the target fails.
    void Finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aCount) override;

private:
    bool PushChunk(bool aLast);
    bool Deliver();
    bool Fail();

    QIODevice &fTarget;
    TSecureBytes fState;
    std::vector<unsigned char> fPlain;
    std::size_t fPlainUsed = 0;
    std::vector<unsigned char> fOut;
    std::size_t fOutUsed = 0;
    bool fFailed = false;
    bool fFinished = false;
};

} // namespace maplewick
