#pragma once

// File names as the system gives them. A name on Linux is any bytes, while
// Qt spells names in UTF-8: a name that is not valid UTF-8 (a Latin-1 "ü"
// from an old disk, say) loses its odd bytes on the way into a QString, and
// the QString names another file on the way back. Here every byte that is
// not part of valid UTF-8 is kept as the lone surrogate U+DC80 to U+DCFF
// (which valid UTF-8 never gives), so that the name comes back byte for byte.
// Qt's own file functions can not open such a name; the programs open it by
// its bytes, or say that they can not.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace maplewick {

// The name aBytes spell, every byte kept.
QString FileNameFromNative(QByteArrayView aBytes);

// The bytes of aName, the kept ones as they were: the inverse of
// FileNameFromNative.
QByteArray NativeFileName(QStringView aName);

// Whether aName holds no kept byte, so that Qt's file functions name the
// file it names.
bool IsQtFileName(QStringView aName);

// aName to be shown: every kept byte as U+FFFD, as file managers show it.
QString DisplayFileName(QStringView aName);

} // namespace maplewick
