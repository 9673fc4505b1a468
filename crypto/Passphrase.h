#pragma once

// A passphrase as the key derivation sees it: the UTF-8 of its Unicode NFC
// form, so that the same words typed on another keyboard or system (a
// composed "é" or an "e" with a combining accent) give the same key. Held in
// guarded memory, never stored or logged.

#include "crypto/SecureBytes.h"

#include <QByteArrayView>
#include <QString>

namespace maplewick {

class TPassphrase {
public:
    static TPassphrase FromText(const QString &aText);
    // Bytes as a file or a pipe gives them: valid UTF-8 is normalised as a
    // typed text is; any other bytes are taken as they are.
    static TPassphrase FromUtf8(QByteArrayView aBytes);

    const TSecureBytes &Bytes() const { return fBytes; }

private:
    explicit TPassphrase(TSecureBytes aBytes) : fBytes(std::move(aBytes)) {}
    static TPassphrase FromUnnormalised(const QString &aText);

    TSecureBytes fBytes;
};

} // namespace maplewick
