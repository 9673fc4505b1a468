#pragma once

// The tool's passphrase options. A passphrase is never taken from an
// argument or the environment (both are visible to other users): only from
// the first line of a file (--passphrase-file FILE) or of what an open file
// descriptor gives (--passphrase-fd N). --new-passphrase-file and
// --new-passphrase-fd give the passphrase command its new one; --encrypt
// asks a command that writes a diary to write it encrypted.

#include "crypto/DiaryKey.h"

#include <QStringList>

#include <optional>

namespace maplewick::tool {

struct TPassphraseOptions {
    std::optional<TPassphrase> passphrase;
    std::optional<TPassphrase> newPassphrase;
    bool encrypt = false;
};

// Takes the options out of aArgs and reads the passphrases they name.
// Throws TError (a missing value, a file or descriptor that can not be
// read).
TPassphraseOptions TakePassphraseOptions(QStringList &aArgs);

} // namespace maplewick::tool
