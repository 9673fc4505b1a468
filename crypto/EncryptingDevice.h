#pragma once

// A write-only device that encrypts what is written to it into another
// device: the container's header first, then the bytes in secret-stream
// chunks. Finish() writes the last chunk, tagged as the last; a container
// without it reads as cut short. A failed write of the target fails the
// write here with the target's error text.
//
// The encryption and the target's writes run on a thread of their own, a
// batch of chunks at a time, while the caller goes on writing the next one:
// a save costs about what the slower of the two costs, not their sum. The
// target must not be used by anyone else until Finish() returned or the
// device is gone.

#include "crypto/DiaryKey.h"

#include <QIODevice>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace maplewick {

class TEncryptingDevice : public QIODevice {
public:
    // Opens itself for writing; the header is written first.
    TEncryptingDevice(QIODevice &aTarget, const TDiaryKey &aKey);
    ~TEncryptingDevice() override;

    // Encrypts what is left as the last chunk and waits until everything is
    // written to the target. Throws TFileError when the target failed.
    void Finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aCount) override;

private:
    struct TBatch {
        std::vector<unsigned char> plain;
        std::size_t used = 0;
        bool last = false;
    };

    // Hands the batch being filled to the thread.
    void Submit(bool aLast);
    void Run();
    bool Encrypt(TBatch &aBatch);
    bool Deliver(std::size_t aCount);
    bool Failed();

    QIODevice &fTarget;
    TSecureBytes fState;
    const std::size_t fChunkSize;
    QByteArray fHeader;
    std::vector<unsigned char> fOut;
    TBatch fFilling;

    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<TBatch> fQueue;  // for the thread, oldest first
    std::vector<TBatch> fSpare; // emptied batches for reuse
    bool fStop = false;         // the thread ends once the queue is done
    bool fThreadFailed = false;
    QString fFailure;
    bool fFinished = false;
    std::thread fThread;
};

} // namespace maplewick
