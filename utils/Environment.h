#pragma once

// What the programs take from the world and tests replace: the clock, the
// pause after a backup, and the file system's hard links. Tests then neither
// depend on today's date nor sleep, and can try the copy that stands in for a
// link where the file system has none. The defaults are the real ones.

#include "model/UnitDiary.h"

#include <QString>

#include <functional>

namespace maplewick {

struct TEnvironment {
    std::function<TDateTime()> now = [] { return Now(); };
    std::function<void(int aMilliseconds)> sleep{}; // empty: the real sleep
    // Makes aLink a second name of aExisting; false when that is not possible.
    std::function<bool(const QString &aExisting, const QString &aLink)> hardLink{}; // empty: the real one

    void Pause(int aMilliseconds) const;
    bool Link(const QString &aExisting, const QString &aLink) const;
};

} // namespace maplewick
