#include "crypto/DecryptingDevice.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace maplewick {
namespace {
constexpr std::size_t kChunksPerBatch = 16;
constexpr std::size_t kMaxQueued = 2;

crypto_secretstream_xchacha20poly1305_state *stateOf(TSecureBytes &aState) {
    return reinterpret_cast<crypto_secretstream_xchacha20poly1305_state *>(aState.Data());
}
} // namespace

TDecryptingDevice::TDecryptingDevice(QIODevice &aSource, const TContainerHeader &aHeader,
                                     const TSecureBytes &aDataKey, qint64 aBodyBytes)
    : fSource(aSource), fState(sizeof(crypto_secretstream_xchacha20poly1305_state)),
      fChunkSize(aHeader.chunkSize), fCipher(aHeader.chunkSize + kChunkOverhead),
      fPlainBound(aBodyBytes < 0 ? std::numeric_limits<qint64>::max()
                                 : PlainBytesOfBody(aBodyBytes, aHeader.chunkSize)) {
    crypto_secretstream_xchacha20poly1305_init_pull(stateOf(fState), aHeader.streamHeader.data(),
                                                    aDataKey.Data());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    fThread = std::thread([this] { Run(); });
}

TDecryptingDevice::~TDecryptingDevice() {
    {
        const std::lock_guard lock(fMutex);
        fStop = true;
    }
    fChanged.notify_all();
    fThread.join();
    Wipe(fCurrent);
    for (TBatch &batch : fQueue)
        Wipe(batch);
    for (TBatch &batch : fSpare)
        Wipe(batch);
}

void TDecryptingDevice::Wipe(TBatch &aBatch) {
    if (!aBatch.plain.empty())
        sodium_memzero(aBatch.plain.data(), aBatch.plain.size());
}

TDecryptingDevice::TEnd TDecryptingDevice::ReadChunk(TBatch &aBatch) {
    // The whole stored chunk, or as much as is left of the file.
    qint64 got = 0;
    const auto want = static_cast<qint64>(fCipher.size());
    while (got < want) {
        const qint64 n = fSource.read(reinterpret_cast<char *>(fCipher.data()) + got, want - got);
        if (n < 0) {
            aBatch.sourceError = fSource.errorString();
            return TEnd::kSourceFailed;
        }
        if (n == 0)
            break;
        got += n;
    }
    aBatch.damagedAt = fChunkOffset;
    if (got < kChunkOverhead)
        return TEnd::kDamaged; // the body ends before its last chunk
    unsigned long long opened = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(stateOf(fState), aBatch.plain.data() + aBatch.used,
                                                   &opened, &tag, fCipher.data(),
                                                   static_cast<unsigned long long>(got), nullptr, 0) != 0)
        return TEnd::kDamaged;
    const bool last = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    // A short chunk is the file's end: it must be the last one.
    if ((got < want && !last) || (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE && !last))
        return TEnd::kDamaged;
    aBatch.used += static_cast<std::size_t>(opened);
    aBatch.chunksOpened = ++fThreadChunks;
    fChunkOffset += got;
    aBatch.damagedAt = -1;
    if (!last)
        return TEnd::kMore;
    // Bytes after the last chunk belong to no diary.
    char after = 0;
    const qint64 more = fSource.read(&after, 1);
    if (more < 0) {
        aBatch.sourceError = fSource.errorString();
        return TEnd::kSourceFailed;
    }
    if (more > 0) {
        aBatch.damagedAt = fChunkOffset;
        return TEnd::kDamaged;
    }
    return TEnd::kLast;
}

void TDecryptingDevice::Run() {
    for (;;) {
        TBatch batch;
        {
            std::unique_lock lock(fMutex);
            fChanged.wait(lock, [this] { return fStop || fQueue.size() < kMaxQueued; });
            if (fStop)
                return;
            if (!fSpare.empty()) {
                batch = std::move(fSpare.back());
                fSpare.pop_back();
            }
        }
        batch.plain.resize(fChunkSize * kChunksPerBatch);
        batch.used = 0;
        batch.end = TEnd::kMore;
        for (std::size_t i = 0; i < kChunksPerBatch && batch.end == TEnd::kMore; ++i)
            batch.end = ReadChunk(batch);
        batch.chunksOpened = fThreadChunks;
        const bool done = batch.end != TEnd::kMore;
        {
            const std::lock_guard lock(fMutex);
            fQueue.push_back(std::move(batch));
        }
        fChanged.notify_all();
        if (done)
            return;
    }
}

bool TDecryptingDevice::NextBatch() {
    if (fEnded)
        return false;
    std::unique_lock lock(fMutex);
    fSpare.push_back(std::move(fCurrent));
    fChanged.wait(lock, [this] { return !fQueue.empty(); });
    fCurrent = std::move(fQueue.front());
    fQueue.pop_front();
    lock.unlock();
    fChanged.notify_all();
    fPos = 0;
    fChunksOpened = fCurrent.chunksOpened;
    if (fCurrent.end != TEnd::kMore)
        fEnded = true;
    return true;
}

void TDecryptingDevice::TakeEnd() {
    if (fCurrent.end == TEnd::kDamaged && fDamagedAt < 0) {
        fDamagedAt = fCurrent.damagedAt;
        setErrorString(QStringLiteral("the file is damaged at byte %1").arg(fDamagedAt));
    } else if (fCurrent.end == TEnd::kSourceFailed && !fSourceFailed) {
        fSourceFailed = true;
        setErrorString(fCurrent.sourceError);
    }
}

qint64 TDecryptingDevice::readData(char *aData, qint64 aMaxSize) {
    qint64 given = 0;
    while (given < aMaxSize) {
        if (fPos == fCurrent.used) {
            // The end of the body, or of what could be read of it, shows
            // once its bytes are all given.
            if (fEnded) {
                TakeEnd();
                break;
            }
            NextBatch();
            continue;
        }
        const std::size_t take = std::min(fCurrent.used - fPos, static_cast<std::size_t>(aMaxSize - given));
        std::memcpy(aData + given, fCurrent.plain.data() + fPos, take);
        fPos += take;
        given += static_cast<qint64>(take);
    }
    if (given == 0 && (fDamagedAt >= 0 || fSourceFailed))
        return -1;
    return given;
}

bool TDecryptingDevice::VerifyToEnd() {
    // What the reader left unread is skipped, as a plain diary's trailing
    // bytes are; every chunk is still checked.
    while (!fEnded)
        NextBatch();
    fPos = fCurrent.used;
    TakeEnd();
    return fDamagedAt < 0 && !fSourceFailed;
}

} // namespace maplewick
