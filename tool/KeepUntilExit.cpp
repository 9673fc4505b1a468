#include "tool/KeepUntilExit.h"

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MAPLEWICK_FREE_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define MAPLEWICK_FREE_AT_EXIT 1
#endif
#endif

namespace maplewick::tool {

void KeepUntilExit(std::shared_ptr<const void> aObject) {
#ifdef MAPLEWICK_FREE_AT_EXIT
    aObject.reset();
#else
    // Never destroyed, so exit frees nothing of it; reachable through a static.
    static auto *const kept = new std::vector<std::shared_ptr<const void>>;
    kept->push_back(std::move(aObject));
#endif
}

} // namespace maplewick::tool
