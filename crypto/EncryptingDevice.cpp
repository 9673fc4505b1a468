#include "crypto/EncryptingDevice.h"

#include "model/ByteSink.h"
#include "model/MWError.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace maplewick {
namespace {
// Chunks are handed to the target in batches: a write call per chunk would
// make the file system's cost per call, not the bytes, the save's time.
constexpr std::size_t kChunksPerWrite = 16;

crypto_secretstream_xchacha20poly1305_state *stateOf(TSecureBytes &aState) {
    return reinterpret_cast<crypto_secretstream_xchacha20poly1305_state *>(aState.Data());
}
} // namespace

TEncryptingDevice::TEncryptingDevice(QIODevice &aTarget, const TDiaryKey &aKey)
    : fTarget(aTarget), fState(sizeof(crypto_secretstream_xchacha20poly1305_state)) {
    TContainerHeader header = aKey.Header();
    crypto_secretstream_xchacha20poly1305_init_push(stateOf(fState), header.streamHeader.data(),
                                                    aKey.DataKey().Data());
    fPlain.resize(header.chunkSize);
    fOut.resize((header.chunkSize + kChunkOverhead) * kChunksPerWrite);
    const QByteArray bytes = header.Serialised();
    std::memcpy(fOut.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    fOutUsed = static_cast<std::size_t>(bytes.size());
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TEncryptingDevice::~TEncryptingDevice() {
    sodium_memzero(fPlain.data(), fPlain.size());
}

bool TEncryptingDevice::Fail() {
    fFailed = true;
    setErrorString(WriteFailureText(fTarget));
    return false;
}

bool TEncryptingDevice::Deliver() {
    const char *data = reinterpret_cast<const char *>(fOut.data());
    qint64 left = static_cast<qint64>(fOutUsed);
    while (left > 0) {
        const qint64 written = fTarget.write(data, left);
        if (written <= 0)
            return Fail();
        data += written;
        left -= written;
    }
    fOutUsed = 0;
    return true;
}

bool TEncryptingDevice::PushChunk(bool aLast) {
    if (fOut.size() - fOutUsed < fPlain.size() + kChunkOverhead && !Deliver())
        return false;
    unsigned long long sealed = 0;
    crypto_secretstream_xchacha20poly1305_push(stateOf(fState), fOut.data() + fOutUsed, &sealed,
                                               fPlain.data(), fPlainUsed, nullptr, 0,
                                               aLast ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                     : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    fOutUsed += static_cast<std::size_t>(sealed);
    fPlainUsed = 0;
    return true;
}

qint64 TEncryptingDevice::writeData(const char *aData, qint64 aCount) {
    if (fFailed || fFinished)
        return -1;
    qint64 taken = 0;
    while (taken < aCount) {
        // A full chunk waits for more bytes: only Finish() knows which one
        // is the last.
        if (fPlainUsed == fPlain.size() && !PushChunk(false))
            return -1;
        const std::size_t take =
            std::min(fPlain.size() - fPlainUsed, static_cast<std::size_t>(aCount - taken));
        std::memcpy(fPlain.data() + fPlainUsed, aData + taken, take);
        fPlainUsed += take;
        taken += static_cast<qint64>(take);
    }
    return taken;
}

void TEncryptingDevice::Finish() {
    if (fFinished)
        return;
    if (fFailed || !PushChunk(true) || !Deliver())
        throw TFileError(errorString());
    fFinished = true;
}

} // namespace maplewick
