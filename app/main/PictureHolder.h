#pragma once

// Holds the picture of the day as the exact bytes it was given, so handing
// them back copies nothing and always returns what was loaded. It stands in
// for the picture control of the picture page and has the same interface.

#include <QByteArray>

namespace maplewick {

class TPictureHolder {
public:
    void LoadFromBytes(const QByteArray &aBytes) { fBytes = aBytes; }
    void Clear() { fBytes.clear(); }
    bool HasPicture() const { return !fBytes.isEmpty(); }
    // The bytes as loaded, sharing their data with the array loaded.
    const QByteArray &Bytes() const { return fBytes; }

private:
    QByteArray fBytes;
};

} // namespace maplewick
