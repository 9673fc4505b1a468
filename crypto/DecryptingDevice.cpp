#include "crypto/DecryptingDevice.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace maplewick {
namespace {
crypto_secretstream_xchacha20poly1305_state *stateOf(TSecureBytes &aState) {
    return reinterpret_cast<crypto_secretstream_xchacha20poly1305_state *>(aState.Data());
}
} // namespace

TDecryptingDevice::TDecryptingDevice(QIODevice &aSource, const TContainerHeader &aHeader,
                                     const TSecureBytes &aDataKey, qint64 aBodyBytes)
    : fSource(aSource), fState(sizeof(crypto_secretstream_xchacha20poly1305_state)),
      fCipher(aHeader.chunkSize + kChunkOverhead), fPlain(aHeader.chunkSize),
      fPlainBound(aBodyBytes < 0 ? std::numeric_limits<qint64>::max()
                                 : PlainBytesOfBody(aBodyBytes, aHeader.chunkSize)) {
    if (crypto_secretstream_xchacha20poly1305_init_pull(stateOf(fState), aHeader.streamHeader.data(),
                                                        aDataKey.Data()) != 0)
        fDamagedAt = kStreamHeaderOffset;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TDecryptingDevice::~TDecryptingDevice() {
    sodium_memzero(fPlain.data(), fPlain.size());
}

bool TDecryptingDevice::Damaged() {
    fDamagedAt = fChunkOffset;
    setErrorString(QStringLiteral("the file is damaged at byte %1").arg(fDamagedAt));
    return false;
}

bool TDecryptingDevice::NextChunk() {
    // The whole stored chunk, or as much as is left of the file.
    qint64 got = 0;
    const auto want = static_cast<qint64>(fCipher.size());
    while (got < want) {
        const qint64 n = fSource.read(reinterpret_cast<char *>(fCipher.data()) + got, want - got);
        if (n < 0) {
            fSourceFailed = true;
            setErrorString(fSource.errorString());
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (fEnded) {
        // Bytes after the last chunk belong to no diary.
        if (got > 0)
            return Damaged();
        return false;
    }
    if (got < kChunkOverhead)
        return Damaged(); // the body ends before its last chunk
    unsigned long long opened = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(stateOf(fState), fPlain.data(), &opened, &tag,
                                                   fCipher.data(), static_cast<unsigned long long>(got),
                                                   nullptr, 0) != 0)
        return Damaged();
    const bool last = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    // A short chunk is the file's end: it must be the last one.
    if ((got < want && !last) || (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE && !last))
        return Damaged();
    ++fChunks;
    fChunkOffset += got;
    fPlainPos = 0;
    fPlainEnd = static_cast<std::size_t>(opened);
    fEnded = last;
    return true;
}

qint64 TDecryptingDevice::readData(char *aData, qint64 aMaxSize) {
    qint64 given = 0;
    while (given < aMaxSize) {
        if (fPlainPos == fPlainEnd) {
            if (fDamagedAt >= 0 || fSourceFailed)
                break;
            if (!NextChunk())
                break;
            continue;
        }
        const std::size_t take = std::min(fPlainEnd - fPlainPos, static_cast<std::size_t>(aMaxSize - given));
        std::memcpy(aData + given, fPlain.data() + fPlainPos, take);
        fPlainPos += take;
        given += static_cast<qint64>(take);
    }
    if (given == 0 && (fDamagedAt >= 0 || fSourceFailed))
        return -1;
    return given;
}

bool TDecryptingDevice::VerifyToEnd() {
    while (fDamagedAt < 0 && !fSourceFailed) {
        fPlainPos = fPlainEnd;
        if (!NextChunk())
            break;
    }
    return fDamagedAt < 0 && !fSourceFailed && fEnded;
}

} // namespace maplewick
