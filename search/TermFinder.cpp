#include "search/TermFinder.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MAPLEWICK_X86_VECTORS 1
#endif

namespace maplewick {

namespace {

// The rest of a candidate: terms are mostly short, so a plain loop beats a
// call.
inline bool sameBytes(const char *a, const char *b, size_t aLength) {
    if (aLength > 16)
        return std::memcmp(a, b, aLength) == 0;
    for (size_t i = 0; i < aLength; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Where the term may start: [aFrom, aEnd). Returns aEnd when the vector scan
// found nothing and left the rest (fewer than a vector's width) to the
// plain loop, at the position it stopped.
#if MAPLEWICK_X86_VECTORS
size_t scanSse2(const char *aText, size_t &aAt, size_t aEnd, const char *aTerm, size_t aLength) {
    const __m128i first = _mm_set1_epi8(aTerm[0]);
    const __m128i last = _mm_set1_epi8(aTerm[aLength - 1]);
    for (; aAt + 16 <= aEnd; aAt += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aText + aAt));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aText + aAt + aLength - 1));
        unsigned candidates = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (candidates) {
            const unsigned bit = unsigned(__builtin_ctz(candidates));
            if (sameBytes(aText + aAt + bit + 1, aTerm + 1, aLength - 2))
                return aAt + bit;
            candidates &= candidates - 1;
        }
    }
    return aEnd;
}

__attribute__((target("avx2"))) size_t scanAvx2(const char *aText, size_t &aAt, size_t aEnd,
                                                const char *aTerm, size_t aLength) {
    const __m256i first = _mm256_set1_epi8(aTerm[0]);
    const __m256i last = _mm256_set1_epi8(aTerm[aLength - 1]);
    for (; aAt + 32 <= aEnd; aAt += 32) {
        const __m256i starts = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(aText + aAt));
        const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(aText + aAt + aLength - 1));
        unsigned candidates = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(starts, first), _mm256_cmpeq_epi8(ends, last))));
        while (candidates) {
            const unsigned bit = unsigned(__builtin_ctz(candidates));
            if (sameBytes(aText + aAt + bit + 1, aTerm + 1, aLength - 2))
                return aAt + bit;
            candidates &= candidates - 1;
        }
    }
    return scanSse2(aText, aAt, aEnd, aTerm, aLength);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

} // namespace

size_t TTermFinder::Find(std::string_view aText, size_t aFrom) const {
    const size_t length = fTerm.size();
    if (length == 0 || aFrom > aText.size() || aText.size() - aFrom < length)
        return kNotFound;
    const char *const text = aText.data();
    const char *const term = fTerm.data();
    if (length == 1) {
        const void *found = std::memchr(text + aFrom, term[0], aText.size() - aFrom);
        return found ? size_t(static_cast<const char *>(found) - text) : kNotFound;
    }
    const size_t end = aText.size() - length + 1;
    size_t at = aFrom;
#if MAPLEWICK_X86_VECTORS
    // Compares the term's first and last bytes at many places at once, the
    // rest only where both fit.
    const size_t found =
        kHasAvx2 ? scanAvx2(text, at, end, term, length) : scanSse2(text, at, end, term, length);
    if (found != end)
        return found;
#endif
    for (; at < end; ++at)
        if (text[at] == term[0] && sameBytes(text + at + 1, term + 1, length - 1))
            return at;
    return kNotFound;
}

} // namespace maplewick
