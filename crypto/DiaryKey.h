#pragma once

// The key of an encrypted diary: a random data key that encrypts the body,
// and the header that holds it wrapped by a key derived from the
// passphrase (Argon2id). Changing the passphrase wraps the same data key
// anew, so the body stays as it is. The data key lives in guarded memory; the
// passphrase and the key derived from it are wiped as soon as they served.

#include "crypto/ContainerFormat.h"
#include "crypto/Passphrase.h"
#include "crypto/SecureBytes.h"

#include <optional>

namespace maplewick {

class TDiaryKey {
public:
    // A new random data key wrapped by aPassphrase with a new salt; the body
    // is written in chunks of aChunkSize plain bytes.
    static TDiaryKey Create(const TPassphrase &aPassphrase, const TKdfLimits &aLimits = DefaultKdfLimits(),
                            quint32 aChunkSize = kDefaultChunkSize);
    // The data key of aHeader; none when aPassphrase does not open it.
    static std::optional<TDiaryKey> Unlock(const TContainerHeader &aHeader, const TPassphrase &aPassphrase);

    // The same data key wrapped by another passphrase, with a new salt.
    TDiaryKey Rewrapped(const TPassphrase &aPassphrase, const TKdfLimits &aLimits = DefaultKdfLimits()) const;
    // Whether aPassphrase opens this key's header (one key derivation).
    bool OpensWith(const TPassphrase &aPassphrase) const;
    TDiaryKey Copy() const;

    const TSecureBytes &DataKey() const { return fDataKey; }
    // The header fields that hold the wrapped key (its stream header is
    // made anew by every write).
    const TContainerHeader &Header() const { return fHeader; }

private:
    TDiaryKey(TContainerHeader aHeader, TSecureBytes aDataKey)
        : fHeader(aHeader), fDataKey(std::move(aDataKey)) {}

    TContainerHeader fHeader;
    TSecureBytes fDataKey;
};

} // namespace maplewick
