#pragma once

// Finds one folded term in folded text, fast: a byte search for a term of
// one byte, otherwise a scan that compares the term's first and last bytes
// at 16 or 32 places at once (the processor's vectors) and only then the
// rest.

#include <string>
#include <string_view>

namespace maplewick {

class TTermFinder {
public:
    explicit TTermFinder(std::string aTerm) : fTerm(std::move(aTerm)) {}

    const std::string &Term() const { return fTerm; }
    // The first position at or after aFrom where the term starts, or kNotFound.
    size_t Find(std::string_view aText, size_t aFrom = 0) const;

    static constexpr size_t kNotFound = std::string_view::npos;

private:
    std::string fTerm;
};

} // namespace maplewick
