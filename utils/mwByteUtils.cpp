#include "utils/mwByteUtils.h"

#include <cstring>

namespace maplewick {

bool TMWByteUtils::SameByteArray(QByteArrayView aByteArray1, QByteArrayView aByteArray2) {
    if (aByteArray1.size() != aByteArray2.size())
        return false;
    // Two views of the same memory (a picture and its shared copy) need no pass over the bytes;
    // an empty pair must not reach memcmp, whose pointers may then be null.
    if (aByteArray1.data() == aByteArray2.data() || aByteArray1.isEmpty())
        return true;
    return std::memcmp(aByteArray1.data(), aByteArray2.data(), static_cast<size_t>(aByteArray1.size())) == 0;
}

} // namespace maplewick
