#pragma once

// The busy convention as RAII: a handler that finds the flag set returns at
// once; otherwise the flag (and optionally the wait cursor) is held until the
// handler leaves, whichever way it leaves.

#include <optional>

namespace maplewick {

// Shows the application-wide wait cursor for its lifetime.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

class TBusyGuard {
public:
    explicit TBusyGuard(bool &aBusy, bool aWaitCursor = false);
    ~TBusyGuard();
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;

    // False when the flag was already set: the caller must return at once.
    bool Entered() const { return fEntered; }

private:
    bool &fBusy;
    bool fEntered;
    std::optional<TWaitCursor> fCursor;
};

// Clears the flag for a nested guarded call and sets it again afterwards.
class TBusyRelease {
public:
    explicit TBusyRelease(bool &aBusy);
    ~TBusyRelease();
    TBusyRelease(const TBusyRelease &) = delete;
    TBusyRelease &operator=(const TBusyRelease &) = delete;

private:
    bool &fBusy;
};

} // namespace maplewick
