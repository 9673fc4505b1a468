#include "crypto/Sodium.h"

#include "model/MWError.h"

#include <sodium.h>

namespace maplewick {

void EnsureSodium() {
    // sodium_init() is safe to call from several threads and again later.
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw TError(QStringLiteral("The encryption library could not be started"));
}

} // namespace maplewick
