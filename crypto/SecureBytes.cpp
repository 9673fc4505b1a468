#include "crypto/SecureBytes.h"

#include "crypto/Sodium.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <utility>

namespace maplewick {

TSecureBytes::TSecureBytes(std::size_t aSize) : fSize(aSize) {
    EnsureSodium();
    // sodium_malloc(0) still hands out a guarded page; one byte keeps the
    // pointer valid for an empty passphrase.
    fData = static_cast<unsigned char *>(sodium_malloc(aSize == 0 ? 1 : aSize));
    if (!fData)
        throw std::bad_alloc();
    sodium_memzero(fData, aSize == 0 ? 1 : aSize);
}

TSecureBytes::~TSecureBytes() {
    Free();
}

TSecureBytes::TSecureBytes(TSecureBytes &&aOther) noexcept
    : fData(std::exchange(aOther.fData, nullptr)), fSize(std::exchange(aOther.fSize, 0)) {}

TSecureBytes &TSecureBytes::operator=(TSecureBytes &&aOther) noexcept {
    if (this != &aOther) {
        Free();
        fData = std::exchange(aOther.fData, nullptr);
        fSize = std::exchange(aOther.fSize, 0);
    }
    return *this;
}

void TSecureBytes::Free() {
    // sodium_free wipes the memory before it gives it back.
    if (fData)
        sodium_free(fData);
    fData = nullptr;
    fSize = 0;
}

TSecureBytes TSecureBytes::Copy() const {
    TSecureBytes copy(fSize);
    if (fSize > 0)
        std::memcpy(copy.fData, fData, fSize);
    return copy;
}

bool TSecureBytes::Equals(const TSecureBytes &aOther) const {
    return fSize == aOther.fSize && (fSize == 0 || sodium_memcmp(fData, aOther.fData, fSize) == 0);
}

void WipeBytes(void *aData, std::size_t aSize) {
    if (aSize > 0)
        sodium_memzero(aData, aSize);
}

} // namespace maplewick
