#pragma once

// The layout of an encrypted diary: a fixed header, then the diary's plain
// file bytes (the current version's layout) in authenticated chunks.
//
//   offset  bytes  field
//        0      8  magic 8D 4D 57 45 4E 43 0D 0A ("\x8D" "MWENC" CR LF)
//        8      2  container version, UInt16 little-endian (1)
//       10      2  key derivation, UInt16 (2: Argon2id 1.3)
//       12      4  plain bytes per chunk, UInt32 (65,536)
//       16      8  Argon2id operations limit, UInt64
//       24      8  Argon2id memory limit in bytes, UInt64
//       32     16  Argon2id salt
//       48     24  nonce of the wrapped data key
//       72     48  the data key (32 bytes) sealed with the passphrase's key by
//                  XChaCha20-Poly1305 (IETF), its 16-byte tag; bytes 0-47 are
//                  its additional data
//      120     24  header of the XChaCha20-Poly1305 secret stream of the body
//      144     32  BLAKE2b-256 checksum of bytes 0-143
//      176         the body: chunks of (chunk size + 17) bytes, the last one
//                  shorter or as long, and tagged as the last
//
// Read as a little-endian Int32, the magic's first four bytes are
// 1,163,349,389: far above any diary version (a diary starts with its version
// as an Int32, and only versions up to 999 are ever taken for one), so no
// reader of plain diaries takes a container for a diary of its own, and the
// readers that know the magic name it.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace maplewick {

inline constexpr std::array<unsigned char, 8> kContainerMagic = {0x8D, 'M', 'W', 'E', 'N', 'C', 0x0D, 0x0A};
constexpr quint16 kContainerVersion = 1;
constexpr quint16 kKdfArgon2id = 2;
constexpr quint32 kDefaultChunkSize = 64 * 1024;

constexpr qint64 kSaltBytes = 16;
constexpr qint64 kKeyBytes = 32;
constexpr qint64 kKeyNonceBytes = 24;
constexpr qint64 kTagBytes = 16;
constexpr qint64 kWrappedKeyBytes = kKeyBytes + kTagBytes;
constexpr qint64 kStreamHeaderBytes = 24;
constexpr qint64 kChecksumBytes = 32;
constexpr qint64 kChunkOverhead = 17; // a chunk's tag byte and authentication tag

// The offsets of the header's fields.
constexpr qint64 kVersionOffset = 8;
constexpr qint64 kKdfOffset = 10;
constexpr qint64 kChunkSizeOffset = 12;
constexpr qint64 kOpsLimitOffset = 16;
constexpr qint64 kMemLimitOffset = 24;
constexpr qint64 kSaltOffset = 32;
constexpr qint64 kKeyNonceOffset = kSaltOffset + kSaltBytes;                 // 48
constexpr qint64 kWrappedKeyOffset = kKeyNonceOffset + kKeyNonceBytes;       // 72
constexpr qint64 kStreamHeaderOffset = kWrappedKeyOffset + kWrappedKeyBytes; // 120
constexpr qint64 kChecksumOffset = kStreamHeaderOffset + kStreamHeaderBytes; // 144
constexpr qint64 kHeaderBytes = kChecksumOffset + kChecksumBytes;            // 176
static_assert(kHeaderBytes == 176);

// The chunk sizes a reader takes: a header can not make it allocate more.
constexpr quint32 kMinChunkSize = 1024;
constexpr quint32 kMaxChunkSize = 16 * 1024 * 1024;

// The key derivation's cost, stored in the header so that it can be raised.
struct TKdfLimits {
    quint64 opsLimit = 0;
    quint64 memLimit = 0;
};

// What Maplewick writes: libsodium's moderate limits (three passes over
// 256 MiB), about 0.75 s on a current desktop.
TKdfLimits DefaultKdfLimits();
// The cheapest limits libsodium takes, for tests and fuzzing only.
TKdfLimits MinimumKdfLimits();
// The most a header may ask for before a reader refuses it: 1 GiB, 16
// passes. A file can not make a reader allocate more.
TKdfLimits MaximumKdfLimits();

// The header's fields.
struct TContainerHeader {
    quint16 version = kContainerVersion;
    quint16 kdf = kKdfArgon2id;
    quint32 chunkSize = kDefaultChunkSize;
    TKdfLimits limits;
    std::array<unsigned char, kSaltBytes> salt{};
    std::array<unsigned char, kKeyNonceBytes> keyNonce{};
    std::array<unsigned char, kWrappedKeyBytes> wrappedKey{};
    std::array<unsigned char, kStreamHeaderBytes> streamHeader{};

    // The bytes the wrapped key is bound to (0-47).
    QByteArray KeyAdditionalData() const;
    // All kHeaderBytes, the checksum computed.
    QByteArray Serialised() const;
};

// Whether aBytes begin with the magic (at least its 8 bytes).
bool StartsWithContainerMagic(QByteArrayView aBytes);

// How a header's bytes read.
enum class THeaderCheck {
    kValid,
    kNotContainer, // no magic
    kDamaged,      // too short, checksum wrong, or fields out of range
};

struct THeaderParse {
    THeaderCheck check = THeaderCheck::kNotContainer;
    TContainerHeader header;
};

THeaderParse ParseContainerHeader(QByteArrayView aBytes, const TKdfLimits &aMaximum = MaximumKdfLimits());

// Plain bytes of a body of aBodyBytes with chunks of aChunkSize: an upper
// bound (exact for an intact body).
qint64 PlainBytesOfBody(qint64 aBodyBytes, quint32 aChunkSize);

} // namespace maplewick
