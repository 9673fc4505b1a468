#include "crypto/Passphrase.h"

#include <QStringDecoder>

#include <sodium.h>

#include <cstring>

namespace maplewick {
namespace {

TSecureBytes secureCopy(QByteArrayView aBytes) {
    TSecureBytes bytes(static_cast<std::size_t>(aBytes.size()));
    if (!aBytes.isEmpty())
        std::memcpy(bytes.Data(), aBytes.data(), bytes.Size());
    return bytes;
}

// Wipes a text of ours that held the passphrase; one that shares its data
// with another text (the caller's) is left alone.
void wipe(QString &aText) {
    if (!aText.isEmpty() && aText.isDetached())
        sodium_memzero(aText.data(), static_cast<std::size_t>(aText.size()) * sizeof(QChar));
}

void wipe(QByteArray &aBytes) {
    if (!aBytes.isEmpty())
        sodium_memzero(aBytes.data(), static_cast<std::size_t>(aBytes.size()));
}

} // namespace

TPassphrase TPassphrase::FromUnnormalised(const QString &aText) {
    QString normal = aText.normalized(QString::NormalizationForm_C);
    // When the text was already in NFC form, normal shares the caller's
    // data, which stays the caller's to clear.
    QByteArray utf8 = normal.toUtf8();
    TPassphrase passphrase(secureCopy(utf8));
    wipe(utf8);
    if (normal.constData() != aText.constData())
        wipe(normal);
    return passphrase;
}

TPassphrase TPassphrase::FromText(const QString &aText) {
    return FromUnnormalised(aText);
}

TPassphrase TPassphrase::FromUtf8(QByteArrayView aBytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(aBytes);
    if (decoder.hasError()) {
        wipe(text);
        return TPassphrase(secureCopy(aBytes));
    }
    TPassphrase passphrase = FromUnnormalised(text);
    wipe(text);
    return passphrase;
}

} // namespace maplewick
