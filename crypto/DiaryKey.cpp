#include "crypto/DiaryKey.h"

#include "crypto/Sodium.h"
#include "model/MWError.h"

#include <sodium.h>

namespace maplewick {
namespace {

// The key that wraps the data key, from the passphrase and the header's
// salt and limits.
TSecureBytes passphraseKey(const TContainerHeader &aHeader, const TPassphrase &aPassphrase) {
    TSecureBytes key(kKeyBytes);
    const TSecureBytes &phrase = aPassphrase.Bytes();
    if (crypto_pwhash(key.Data(), key.Size(), reinterpret_cast<const char *>(phrase.Data()), phrase.Size(),
                      aHeader.salt.data(), aHeader.limits.opsLimit, aHeader.limits.memLimit,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw TError(QStringLiteral("There is not enough memory to check the passphrase"));
    return key;
}

// aHeader with a new salt and nonce and aDataKey wrapped by aPassphrase.
TContainerHeader wrap(TContainerHeader aHeader, const TSecureBytes &aDataKey, const TPassphrase &aPassphrase,
                      const TKdfLimits &aLimits) {
    aHeader.limits = aLimits;
    randombytes_buf(aHeader.salt.data(), aHeader.salt.size());
    randombytes_buf(aHeader.keyNonce.data(), aHeader.keyNonce.size());
    const TSecureBytes key = passphraseKey(aHeader, aPassphrase);
    const QByteArray additional = aHeader.KeyAdditionalData();
    unsigned long long sealed = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        aHeader.wrappedKey.data(), &sealed, aDataKey.Data(), aDataKey.Size(),
        reinterpret_cast<const unsigned char *>(additional.constData()),
        static_cast<unsigned long long>(additional.size()), nullptr, aHeader.keyNonce.data(), key.Data());
    return aHeader;
}

} // namespace

TDiaryKey TDiaryKey::Create(const TPassphrase &aPassphrase, const TKdfLimits &aLimits, quint32 aChunkSize) {
    EnsureSodium();
    TSecureBytes dataKey(kKeyBytes);
    crypto_secretstream_xchacha20poly1305_keygen(dataKey.Data());
    TContainerHeader header;
    header.chunkSize = aChunkSize;
    header = wrap(header, dataKey, aPassphrase, aLimits);
    return TDiaryKey(header, std::move(dataKey));
}

std::optional<TDiaryKey> TDiaryKey::Unlock(const TContainerHeader &aHeader, const TPassphrase &aPassphrase) {
    EnsureSodium();
    const TSecureBytes key = passphraseKey(aHeader, aPassphrase);
    const QByteArray additional = aHeader.KeyAdditionalData();
    TSecureBytes dataKey(kKeyBytes);
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            dataKey.Data(), &opened, nullptr, aHeader.wrappedKey.data(), aHeader.wrappedKey.size(),
            reinterpret_cast<const unsigned char *>(additional.constData()),
            static_cast<unsigned long long>(additional.size()), aHeader.keyNonce.data(), key.Data()) != 0 ||
        opened != kKeyBytes)
        return std::nullopt;
    return TDiaryKey(aHeader, std::move(dataKey));
}

TDiaryKey TDiaryKey::Rewrapped(const TPassphrase &aPassphrase, const TKdfLimits &aLimits) const {
    return TDiaryKey(wrap(fHeader, fDataKey, aPassphrase, aLimits), fDataKey.Copy());
}

bool TDiaryKey::OpensWith(const TPassphrase &aPassphrase) const {
    const std::optional<TDiaryKey> opened = Unlock(fHeader, aPassphrase);
    return opened && opened->fDataKey.Equals(fDataKey);
}

TDiaryKey TDiaryKey::Copy() const {
    return TDiaryKey(fHeader, fDataKey.Copy());
}

} // namespace maplewick
