#pragma once

// A read-only device that gives the plain bytes of a container's body as it
// decrypts them from another device, one authenticated chunk at a time: a
// chunk's bytes are given only once the whole chunk proved intact. A chunk
// that fails (changed, cut short, moved, from another file), a body that
// ends without its last chunk, or bytes after it stop the reading there:
// read() then fails and DamagedAt() tells the file offset of that chunk.
// What came before it was given already, so the days it held can be rescued.
//
// The source is read and decrypted on a thread of their own, a batch of
// chunks ahead of the reader: an open costs about what the slower of the two
// costs, not their sum. The source must not be used by anyone else while the
// device exists.

#include "crypto/ContainerFormat.h"
#include "crypto/SecureBytes.h"

#include <QIODevice>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace maplewick {

class TDecryptingDevice : public QIODevice {
public:
    // aSource stands right after the header aHeader (at kHeaderBytes);
    // aBodyBytes is what follows it there (-1 when unknown).
    TDecryptingDevice(QIODevice &aSource, const TContainerHeader &aHeader, const TSecureBytes &aDataKey,
                      qint64 aBodyBytes);
    ~TDecryptingDevice() override;

    // Reads and checks the rest of the body to its last chunk; false when
    // it is damaged (see DamagedAt) or the source failed.
    bool VerifyToEnd();
    // The file offset of the first chunk that failed; -1 while none did.
    qint64 DamagedAt() const { return fDamagedAt; }
    // The source device could not be read (its error text in errorString).
    bool SourceFailed() const { return fSourceFailed; }
    // Whether the first chunk opened (a key that belongs to the body).
    bool FirstChunkOpened() const { return fChunksOpened > 0; }

    // Never seeks; the size is the most the body can give, so that a reader
    // can bound what it allocates.
    bool isSequential() const override { return false; }
    qint64 size() const override { return fPlainBound; }
    bool seek(qint64 aPos) override { return aPos == pos() && QIODevice::seek(aPos); }

protected:
    qint64 readData(char *aData, qint64 aMaxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // How a batch ends: more to come, the body's end, or a stop.
    enum class TEnd { kMore, kLast, kDamaged, kSourceFailed };
    struct TBatch {
        std::vector<unsigned char> plain;
        std::size_t used = 0;
        qint64 chunksOpened = 0; // in the body so far, this batch's included
        TEnd end = TEnd::kMore;
        qint64 damagedAt = -1;
        QString sourceError;
    };

    void Run();
    TEnd ReadChunk(TBatch &aBatch);
    // The next batch from the thread into fCurrent; false after the end.
    bool NextBatch();
    // Once the last batch's bytes are all given: how the body ended.
    void TakeEnd();
    void Wipe(TBatch &aBatch);

    QIODevice &fSource;
    TSecureBytes fState;
    const std::size_t fChunkSize;
    std::vector<unsigned char> fCipher;
    qint64 fChunkOffset = kHeaderBytes; // where the thread's next chunk begins
    qint64 fThreadChunks = 0;
    qint64 fPlainBound;

    // The reader's side.
    TBatch fCurrent;
    std::size_t fPos = 0;
    bool fEnded = false; // the batch that ends the body was taken
    qint64 fChunksOpened = 0;
    qint64 fDamagedAt = -1;
    bool fSourceFailed = false;

    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<TBatch> fQueue;
    std::vector<TBatch> fSpare;
    bool fStop = false;
    std::thread fThread;
};

} // namespace maplewick
