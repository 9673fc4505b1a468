#pragma once

// What the fuzz targets share: a property check that stops the run loudly, so
// libFuzzer keeps the input, and the fuzz input as Qt bytes without a copy.

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace maplewick::fuzz {

inline void Require(bool aHolds, const char *aProperty) {
    if (!aHolds) {
        std::fprintf(stderr, "property violated: %s\n", aProperty);
        std::abort();
    }
}

inline QByteArray InputBytes(const uint8_t *aData, size_t aSize) {
    return QByteArray::fromRawData(reinterpret_cast<const char *>(aData), static_cast<qsizetype>(aSize));
}

} // namespace maplewick::fuzz
