#include "crypto/EncryptingDevice.h"

#include "model/ByteSink.h"
#include "model/MWError.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace maplewick {
namespace {
// A batch of chunks is encrypted and handed to the target at once: a write
// call per chunk would make the file system's cost per call, not the bytes,
// the save's time.
constexpr std::size_t kChunksPerBatch = 16;
// Batches waiting for the thread: the caller runs at most this far ahead.
constexpr std::size_t kMaxQueued = 2;

crypto_secretstream_xchacha20poly1305_state *stateOf(TSecureBytes &aState) {
    return reinterpret_cast<crypto_secretstream_xchacha20poly1305_state *>(aState.Data());
}
} // namespace

TEncryptingDevice::TEncryptingDevice(QIODevice &aTarget, const TDiaryKey &aKey)
    : fTarget(aTarget), fState(sizeof(crypto_secretstream_xchacha20poly1305_state)),
      fChunkSize(aKey.Header().chunkSize) {
    TContainerHeader header = aKey.Header();
    crypto_secretstream_xchacha20poly1305_init_push(stateOf(fState), header.streamHeader.data(),
                                                    aKey.DataKey().Data());
    fHeader = header.Serialised();
    fOut.resize((fChunkSize + kChunkOverhead) * kChunksPerBatch);
    fFilling.plain.resize(fChunkSize * kChunksPerBatch);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    fThread = std::thread([this] { Run(); });
}

TEncryptingDevice::~TEncryptingDevice() {
    {
        const std::lock_guard lock(fMutex);
        fStop = true;
        fQueue.clear(); // an unfinished container is thrown away with its file
    }
    fChanged.notify_all();
    if (fThread.joinable())
        fThread.join();
    sodium_memzero(fFilling.plain.data(), fFilling.plain.size());
    for (TBatch &batch : fSpare)
        sodium_memzero(batch.plain.data(), batch.plain.size());
}

bool TEncryptingDevice::Failed() {
    const std::lock_guard lock(fMutex);
    if (fThreadFailed)
        setErrorString(fFailure);
    return fThreadFailed;
}

void TEncryptingDevice::Submit(bool aLast) {
    fFilling.last = aLast;
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [this] { return fQueue.size() < kMaxQueued || fThreadFailed; });
    fQueue.push_back(std::move(fFilling));
    if (!fSpare.empty()) {
        fFilling = std::move(fSpare.back());
        fSpare.pop_back();
    } else {
        fFilling = TBatch();
        fFilling.plain.resize(fChunkSize * kChunksPerBatch);
    }
    fFilling.used = 0;
    fFilling.last = false;
    lock.unlock();
    fChanged.notify_all();
}

qint64 TEncryptingDevice::writeData(const char *aData, qint64 aCount) {
    if (fFinished || Failed())
        return -1;
    qint64 taken = 0;
    while (taken < aCount) {
        // A full batch waits for more bytes: only Finish() knows which chunk
        // is the last.
        if (fFilling.used == fFilling.plain.size())
            Submit(false);
        const std::size_t take =
            std::min(fFilling.plain.size() - fFilling.used, static_cast<std::size_t>(aCount - taken));
        std::memcpy(fFilling.plain.data() + fFilling.used, aData + taken, take);
        fFilling.used += take;
        taken += static_cast<qint64>(take);
    }
    return taken;
}

void TEncryptingDevice::Finish() {
    if (fFinished)
        return;
    fFinished = true;
    if (!Failed()) {
        Submit(true);
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return fStop || fThreadFailed; });
    }
    {
        const std::lock_guard lock(fMutex);
        fStop = true;
    }
    fChanged.notify_all();
    fThread.join();
    if (Failed())
        throw TFileError(errorString());
}

bool TEncryptingDevice::Deliver(std::size_t aCount) {
    const char *data = reinterpret_cast<const char *>(fOut.data());
    qint64 left = static_cast<qint64>(aCount);
    while (left > 0) {
        const qint64 written = fTarget.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

bool TEncryptingDevice::Encrypt(TBatch &aBatch) {
    std::size_t out = 0;
    std::size_t done = 0;
    // The last batch ends with its last chunk, however short (an empty
    // diary: one empty chunk).
    do {
        const std::size_t count = std::min(fChunkSize, aBatch.used - done);
        const bool last = aBatch.last && done + count == aBatch.used;
        unsigned long long sealed = 0;
        crypto_secretstream_xchacha20poly1305_push(stateOf(fState), fOut.data() + out, &sealed,
                                                   aBatch.plain.data() + done, count, nullptr, 0,
                                                   last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                        : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        out += static_cast<std::size_t>(sealed);
        done += count;
    } while (done < aBatch.used);
    return Deliver(out);
}

void TEncryptingDevice::Run() {
    bool ok = fTarget.write(fHeader) == fHeader.size();
    for (;;) {
        TBatch batch;
        {
            std::unique_lock lock(fMutex);
            if (!ok) {
                fThreadFailed = true;
                fFailure = WriteFailureText(fTarget);
                fChanged.notify_all();
                return;
            }
            fChanged.wait(lock, [this] { return fStop || !fQueue.empty(); });
            if (fQueue.empty())
                return;
            batch = std::move(fQueue.front());
            fQueue.pop_front();
        }
        fChanged.notify_all();
        ok = Encrypt(batch);
        const bool last = batch.last;
        {
            const std::lock_guard lock(fMutex);
            fSpare.push_back(std::move(batch));
            if (ok && last)
                fStop = true; // the container is complete
        }
        fChanged.notify_all();
        if (ok && last)
            return;
    }
}

} // namespace maplewick
