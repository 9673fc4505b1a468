#pragma once

#include <QByteArrayView>

namespace maplewick {

class TMWByteUtils {
public:
    TMWByteUtils() = delete;

    // True when both views hold the same bytes; compares in place, copies and
    // allocates nothing, and answers at once for two views of the same memory.
    static bool SameByteArray(QByteArrayView aByteArray1, QByteArrayView aByteArray2);
};

} // namespace maplewick
