#pragma once

// What the programs take from the world and tests replace: the clock, the
// pause after a backup, the file system's hard links and the copy that
// stands in for one, and the window manager's frame. Tests then neither depend
// on today's date nor sleep, can try the copy where the file system has no
// links, and a copy that fails as on a full disk, can place a window as a
// window manager frames it, and spell-check with a dictionary of their own.
// The defaults are the real ones.

#include "model/UnitDiary.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>

namespace maplewick {

struct TEnvironment {
    std::function<TDateTime()> now = [] { return Now(); };
    std::function<void(int aMilliseconds)> sleep{}; // empty: the real sleep
    // Makes aLink a second name of aExisting; false when that is not possible.
    std::function<bool(const QString &aExisting, const QString &aLink)> hardLink{}; // empty: the real one
    // Writes a synced copy of aExisting as aCopy (CopyFileSynced); 0, or the
    // errno of the failure.
    std::function<int(const QString &aExisting, const QString &aCopy)> copy{}; // empty: the real one
    // The frame the window manager puts around a main window, QMargins() while
    // it is not known (before the window is shown, aShown false).
    std::function<QMargins(bool aShown)> windowFrame{}; // empty: the platform's
    // The welcome of the very first start (no settings at all); tests that
    // make windows go without it.
    bool firstStartWelcome = true;
    // Where the spell check's dictionaries are looked for; empty: the
    // system's folders.
    QStringList dictionaryFolders{};

    void Pause(int aMilliseconds) const;
    bool Link(const QString &aExisting, const QString &aLink) const;
    int Copy(const QString &aExisting, const QString &aCopy) const;
};

} // namespace maplewick
