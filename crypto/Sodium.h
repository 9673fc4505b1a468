#pragma once

// libsodium's start-up, done once before any of its functions is used.

namespace maplewick {

// Throws TError when libsodium can not start (no source of randomness).
void EnsureSodium();

} // namespace maplewick
