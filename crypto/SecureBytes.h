#pragma once

// Bytes that must never reach the disk or outlive their use: a key, a
// passphrase. They live in libsodium's guarded memory (locked against
// swapping where the system allows, fenced by guard pages) and are wiped
// when freed.

#include <cstddef>
#include <span>

namespace maplewick {

class TSecureBytes {
public:
    // aSize zero bytes; throws std::bad_alloc when no guarded memory is left.
    explicit TSecureBytes(std::size_t aSize);
    ~TSecureBytes();
    TSecureBytes(TSecureBytes &&aOther) noexcept;
    TSecureBytes &operator=(TSecureBytes &&aOther) noexcept;
    TSecureBytes(const TSecureBytes &) = delete;
    TSecureBytes &operator=(const TSecureBytes &) = delete;

    unsigned char *Data() { return fData; }
    const unsigned char *Data() const { return fData; }
    std::size_t Size() const { return fSize; }
    std::span<const unsigned char> Bytes() const { return {fData, fSize}; }

    TSecureBytes Copy() const;
    // Compares in constant time.
    bool Equals(const TSecureBytes &aOther) const;

private:
    void Free();

    unsigned char *fData = nullptr;
    std::size_t fSize = 0;
};

// Overwrites bytes that held a secret outside guarded memory (a line read
// from a file) so that the compiler can not leave it out.
void WipeBytes(void *aData, std::size_t aSize);

} // namespace maplewick
