#include "crypto/ContainerFormat.h"

#include "crypto/Sodium.h"
#include "model/DiaryVersions.h"

#include <QtEndian>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace maplewick {
namespace {

static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kKeyBytes == crypto_secretstream_xchacha20poly1305_KEYBYTES);
static_assert(kKeyNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kStreamHeaderBytes == crypto_secretstream_xchacha20poly1305_HEADERBYTES);
static_assert(kChunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(kKdfArgon2id == crypto_pwhash_ALG_ARGON2ID13);

// The magic's first four bytes as the Int32 a diary reader takes for the
// file's version.
static_assert((kContainerMagic[0] | kContainerMagic[1] << 8 | kContainerMagic[2] << 16 |
               kContainerMagic[3] << 24) == kEncryptedDiaryMark);

template <class T> void put(QByteArray &aBytes, qint64 aOffset, T aValue) {
    qToLittleEndian(aValue, aBytes.data() + aOffset);
}

template <std::size_t N>
void put(QByteArray &aBytes, qint64 aOffset, const std::array<unsigned char, N> &aValue) {
    std::memcpy(aBytes.data() + aOffset, aValue.data(), N);
}

template <class T> T get(QByteArrayView aBytes, qint64 aOffset) {
    return qFromLittleEndian<T>(aBytes.data() + aOffset);
}

template <std::size_t N>
void get(QByteArrayView aBytes, qint64 aOffset, std::array<unsigned char, N> &aValue) {
    std::memcpy(aValue.data(), aBytes.data() + aOffset, N);
}

std::array<unsigned char, kChecksumBytes> checksumOf(QByteArrayView aBytes) {
    EnsureSodium();
    std::array<unsigned char, kChecksumBytes> sum{};
    crypto_generichash(sum.data(), sum.size(), reinterpret_cast<const unsigned char *>(aBytes.data()),
                       static_cast<unsigned long long>(kChecksumOffset), nullptr, 0);
    return sum;
}

bool inRange(const TKdfLimits &aLimits, const TKdfLimits &aMaximum) {
    const TKdfLimits minimum = MinimumKdfLimits();
    return aLimits.opsLimit >= minimum.opsLimit && aLimits.opsLimit <= aMaximum.opsLimit &&
           aLimits.memLimit >= minimum.memLimit && aLimits.memLimit <= aMaximum.memLimit;
}

} // namespace

TKdfLimits DefaultKdfLimits() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

TKdfLimits MinimumKdfLimits() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

TKdfLimits MaximumKdfLimits() {
    return {16, crypto_pwhash_MEMLIMIT_SENSITIVE};
}

QByteArray TContainerHeader::KeyAdditionalData() const {
    return Serialised().left(kKeyNonceOffset);
}

QByteArray TContainerHeader::Serialised() const {
    QByteArray bytes(kHeaderBytes, '\0');
    put(bytes, 0, kContainerMagic);
    put(bytes, kVersionOffset, version);
    put(bytes, kKdfOffset, kdf);
    put(bytes, kChunkSizeOffset, chunkSize);
    put(bytes, kOpsLimitOffset, static_cast<quint64>(limits.opsLimit));
    put(bytes, kMemLimitOffset, static_cast<quint64>(limits.memLimit));
    put(bytes, kSaltOffset, salt);
    put(bytes, kKeyNonceOffset, keyNonce);
    put(bytes, kWrappedKeyOffset, wrappedKey);
    put(bytes, kStreamHeaderOffset, streamHeader);
    put(bytes, kChecksumOffset, checksumOf(bytes));
    return bytes;
}

bool StartsWithContainerMagic(QByteArrayView aBytes) {
    return aBytes.size() >= static_cast<qsizetype>(kContainerMagic.size()) &&
           std::memcmp(aBytes.data(), kContainerMagic.data(), kContainerMagic.size()) == 0;
}

THeaderParse ParseContainerHeader(QByteArrayView aBytes, const TKdfLimits &aMaximum) {
    THeaderParse parse;
    if (!StartsWithContainerMagic(aBytes)) {
        // Cut inside the magic: as much of it as a reader of plain diaries
        // names an encrypted diary by is there.
        if (aBytes.size() >= 4 && aBytes.size() < static_cast<qsizetype>(kContainerMagic.size()) &&
            std::memcmp(aBytes.data(), kContainerMagic.data(), static_cast<std::size_t>(aBytes.size())) == 0)
            parse.check = THeaderCheck::kDamaged;
        return parse;
    }
    parse.check = THeaderCheck::kDamaged;
    if (aBytes.size() < kHeaderBytes)
        return parse;
    const auto sum = checksumOf(aBytes);
    if (sodium_memcmp(sum.data(), aBytes.data() + kChecksumOffset, sum.size()) != 0)
        return parse;
    TContainerHeader &header = parse.header;
    header.version = get<quint16>(aBytes, kVersionOffset);
    header.kdf = get<quint16>(aBytes, kKdfOffset);
    header.chunkSize = get<quint32>(aBytes, kChunkSizeOffset);
    header.limits.opsLimit = get<quint64>(aBytes, kOpsLimitOffset);
    header.limits.memLimit = get<quint64>(aBytes, kMemLimitOffset);
    get(aBytes, kSaltOffset, header.salt);
    get(aBytes, kKeyNonceOffset, header.keyNonce);
    get(aBytes, kWrappedKeyOffset, header.wrappedKey);
    get(aBytes, kStreamHeaderOffset, header.streamHeader);
    // A whole header with values this reader does not write: another
    // version's, or a header made to cost a reader more than it would pay.
    if (header.version != kContainerVersion || header.kdf != kKdfArgon2id ||
        header.chunkSize < kMinChunkSize || header.chunkSize > kMaxChunkSize ||
        !inRange(header.limits, aMaximum))
        return parse;
    parse.check = THeaderCheck::kValid;
    return parse;
}

qint64 PlainBytesOfBody(qint64 aBodyBytes, quint32 aChunkSize) {
    if (aBodyBytes <= 0)
        return 0;
    const qint64 stored = aChunkSize + kChunkOverhead;
    const qint64 chunks = (aBodyBytes + stored - 1) / stored;
    return std::max<qint64>(0, aBodyBytes - chunks * kChunkOverhead);
}

} // namespace maplewick
