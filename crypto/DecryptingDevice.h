#pragma once

// A read-only device that gives the plain bytes of a container's body as it
// decrypts them from another device, one authenticated chunk at a time: a
// chunk's bytes are given only once the whole chunk proved intact. A chunk
// that fails (changed, cut short, moved, from another file), a body that
// ends without its last chunk, or bytes after it stop the reading there:
// read() then fails and DamagedAt() tells the file offset of that chunk.
// What came before it was given already, so the days it held can be rescued.

#include "crypto/ContainerFormat.h"
#include "crypto/SecureBytes.h"

#include <QIODevice>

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
    bool FirstChunkOpened() const { return fChunks > 0; }

    // Never seeks; the size is the most the body can give, so that a reader
    // can bound what it allocates.
    bool isSequential() const override { return false; }
    qint64 size() const override { return fPlainBound; }
    bool seek(qint64 aPos) override { return aPos == pos() && QIODevice::seek(aPos); }

protected:
    qint64 readData(char *aData, qint64 aMaxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool NextChunk();
    bool Damaged();

    QIODevice &fSource;
    TSecureBytes fState;
    std::vector<unsigned char> fCipher;
    std::vector<unsigned char> fPlain;
    std::size_t fPlainPos = 0;
    std::size_t fPlainEnd = 0;
    qint64 fChunkOffset = kHeaderBytes; // where the next chunk begins
    qint64 fChunks = 0;
    qint64 fPlainBound;
    qint64 fDamagedAt = -1;
    bool fSourceFailed = false;
    bool fEnded = false; // the last chunk was read
};

} // namespace maplewick
