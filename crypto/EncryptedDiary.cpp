#include "crypto/EncryptedDiary.h"

#include "crypto/DecryptingDevice.h"
#include "crypto/EncryptingDevice.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"

#include <QFile>

#include <algorithm>

namespace maplewick {
namespace {

TEncryptedRead failed(const QString &aReason) {
    TEncryptedRead read;
    read.status = TEncryptedReadStatus::kFailed;
    read.reason = aReason;
    return read;
}

TEncryptedRead withStatus(TEncryptedReadStatus aStatus, qint64 aDamagedAt = -1) {
    TEncryptedRead read;
    read.status = aStatus;
    read.damagedAt = aDamagedAt;
    return read;
}

// The header at the device's start: read, or why not.
struct THeaderRead {
    std::optional<TContainerHeader> header;
    TEncryptedRead failure;
};

THeaderRead readHeader(QIODevice &aDevice, const TKdfLimits &aMaximum) {
    const QByteArray bytes = aDevice.read(kHeaderBytes);
    if (const auto *file = qobject_cast<const QFileDevice *>(&aDevice);
        file && file->error() != QFileDevice::NoError)
        return {std::nullopt, failed(file->errorString())};
    const THeaderParse parse = ParseContainerHeader(bytes, aMaximum);
    switch (parse.check) {
    case THeaderCheck::kNotContainer:
        return {std::nullopt, withStatus(TEncryptedReadStatus::kNotEncrypted)};
    case THeaderCheck::kDamaged:
        return {std::nullopt, withStatus(TEncryptedReadStatus::kDamaged, 0)};
    case THeaderCheck::kValid:
        break;
    }
    return {parse.header, {}};
}

qint64 bodyBytes(QIODevice &aDevice) {
    return aDevice.isSequential() ? -1 : std::max<qint64>(0, aDevice.size() - aDevice.pos());
}

// The body decrypted with aDataKey into aDiary.
TEncryptedRead readBody(QIODevice &aDevice, const TContainerHeader &aHeader, const TSecureBytes &aDataKey,
                        TDiary &aDiary, bool aKeyFromPassphrase) {
    TDecryptingDevice plain(aDevice, aHeader, aDataKey, bodyBytes(aDevice));
    QString problem;
    const bool read = ReadDiary(plain, aDiary, &problem) && plain.VerifyToEnd();
    if (plain.SourceFailed())
        return failed(plain.errorString());
    if (plain.DamagedAt() >= 0) {
        // A key that opens no chunk at all is not this file's: only a key
        // that was not derived from the passphrase can be that.
        if (!aKeyFromPassphrase && !plain.FirstChunkOpened() && plain.DamagedAt() == kHeaderBytes)
            return withStatus(TEncryptedReadStatus::kWrongPassphrase);
        return withStatus(TEncryptedReadStatus::kDamaged, plain.DamagedAt());
    }
    if (!read)
        return failed(problem);
    return withStatus(TEncryptedReadStatus::kOpened);
}

template <class Key> TEncryptedRead readFile(const QString &aFileName, const Key &aKey, TDiary &aDiary) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    return ReadEncryptedDiary(file, aKey, aDiary);
}

// Writes aWrite's plain bytes through an encrypting device into aDevice.
template <class Write> void writeEncrypted(QIODevice &aDevice, const TDiaryKey &aKey, Write aWrite) {
    TEncryptingDevice encrypted(aDevice, aKey);
    aWrite(encrypted);
    encrypted.Finish();
}

} // namespace

QString DamagedAtText(const QString &aFileName, qint64 aOffset) {
    return QStringLiteral("File %1 is damaged at byte %2").arg(aFileName, QString::number(aOffset));
}

QString NotEncryptedText(const QString &aFileName) {
    return QStringLiteral("File %1 is not an encrypted diary").arg(aFileName);
}

QString TEncryptedRead::Message(const QString &aFileName) const {
    switch (status) {
    case TEncryptedReadStatus::kOpened:
        return {};
    case TEncryptedReadStatus::kWrongPassphrase:
        return kWrongPassphraseText;
    case TEncryptedReadStatus::kDamaged:
        return DamagedAtText(aFileName, damagedAt);
    case TEncryptedReadStatus::kNotEncrypted:
        return NotEncryptedText(aFileName);
    case TEncryptedReadStatus::kFailed:
        break;
    }
    return QStringLiteral("File %1 can not be read: %2").arg(aFileName, reason);
}

bool IsEncryptedDiary(QIODevice &aDevice) {
    return StartsWithContainerMagic(aDevice.peek(static_cast<qint64>(kContainerMagic.size())));
}

bool IsEncryptedDiaryFile(const QString &aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) && IsEncryptedDiary(file);
}

TEncryptedRead ReadEncryptedDiary(QIODevice &aDevice, const TPassphrase &aPassphrase, TDiary &aDiary,
                                  const TKdfLimits &aMaximum) {
    THeaderRead header = readHeader(aDevice, aMaximum);
    if (!header.header)
        return std::move(header.failure);
    std::optional<TDiaryKey> key = TDiaryKey::Unlock(*header.header, aPassphrase);
    if (!key)
        return withStatus(TEncryptedReadStatus::kWrongPassphrase);
    TEncryptedRead read = readBody(aDevice, *header.header, key->DataKey(), aDiary, true);
    read.key = std::move(key);
    return read;
}

TEncryptedRead ReadEncryptedDiary(QIODevice &aDevice, const TDiaryKey &aKey, TDiary &aDiary) {
    THeaderRead header = readHeader(aDevice, MaximumKdfLimits());
    if (!header.header)
        return std::move(header.failure);
    TEncryptedRead read = readBody(aDevice, *header.header, aKey.DataKey(), aDiary, false);
    if (read.status != TEncryptedReadStatus::kWrongPassphrase)
        read.key = aKey.Copy();
    return read;
}

TEncryptedRead ReadEncryptedDiaryFile(const QString &aFileName, const TPassphrase &aPassphrase,
                                      TDiary &aDiary) {
    return readFile(aFileName, aPassphrase, aDiary);
}

TEncryptedRead ReadEncryptedDiaryFile(const QString &aFileName, const TDiaryKey &aKey, TDiary &aDiary) {
    return readFile(aFileName, aKey, aDiary);
}

void WriteEncryptedDiary(QIODevice &aDevice, const TDiaryKey &aKey, const TDiary &aDiary) {
    writeEncrypted(aDevice, aKey, [&](QIODevice &aPlain) { WriteDiary(aPlain, aDiary); });
}

void WriteEncryptedDiaryDays(QIODevice &aDevice, const TDiaryKey &aKey, const QString &aCopyright,
                             std::span<const TDay *const> aDays) {
    writeEncrypted(aDevice, aKey, [&](QIODevice &aPlain) { WriteDiaryDays(aPlain, aCopyright, aDays); });
}

void WriteEncryptedDiaryFile(const QString &aFileName, const TDiaryKey &aKey, const TDiary &aDiary) {
    TSafeFileWrite file(aFileName);
    WriteEncryptedDiary(file.Device(), aKey, aDiary); // the temporary file goes when this throws
    file.Commit();
}

TEncryptedRead RewrapHeader(QIODevice &aIn, const TPassphrase &aOld, const TPassphrase &aNew,
                            const TKdfLimits &aLimits, QByteArray &aHeader) {
    THeaderRead header = readHeader(aIn, MaximumKdfLimits());
    if (!header.header)
        return std::move(header.failure);
    const std::optional<TDiaryKey> key = TDiaryKey::Unlock(*header.header, aOld);
    if (!key)
        return withStatus(TEncryptedReadStatus::kWrongPassphrase);
    // Never cheaper than the file was: its limits may have been raised.
    const TKdfLimits &stored = header.header->limits;
    const TKdfLimits limits{std::max(stored.opsLimit, aLimits.opsLimit),
                            std::max(stored.memLimit, aLimits.memLimit)};
    // The new header keeps the body's stream header: the body stays as it is.
    TDiaryKey changed = key->Rewrapped(aNew, limits);
    aHeader = changed.Header().Serialised();
    TEncryptedRead read = withStatus(TEncryptedReadStatus::kOpened);
    read.key = std::move(changed);
    return read;
}

void WriteRewrapped(QIODevice &aIn, const QByteArray &aHeader, QIODevice &aOut) {
    if (aOut.write(aHeader) != aHeader.size())
        throw TFileError(WriteFailureText(aOut));
    QByteArray chunk;
    while (!(chunk = aIn.read(1 << 20)).isEmpty()) {
        if (aOut.write(chunk) != chunk.size())
            throw TFileError(WriteFailureText(aOut));
    }
    if (const auto *file = qobject_cast<const QFileDevice *>(&aIn);
        file && file->error() != QFileDevice::NoError)
        throw TFileError(file->errorString());
}

TEncryptedRead ChangePassphraseOfFile(const QString &aFileName, const TPassphrase &aOld,
                                      const TPassphrase &aNew, const TKdfLimits &aLimits) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    QByteArray header;
    TEncryptedRead read = RewrapHeader(file, aOld, aNew, aLimits, header);
    if (!read.Opened())
        return read;
    TSafeFileWrite target(aFileName);
    WriteRewrapped(file, header, target.Device());
    target.Commit();
    return read;
}

} // namespace maplewick
