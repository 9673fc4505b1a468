#pragma once

// Reading and writing encrypted diaries. The diary's reader and writer stay
// as they are: they see the plain bytes through a decrypting or encrypting
// device. A read tells three failures apart, each with its own message: the
// passphrase does not open the key (the header's checksum is good), the file
// is damaged (the header's checksum is wrong, or a chunk fails: the days
// before that chunk are read), or the file is no encrypted diary at all.

#include "crypto/DiaryKey.h"
#include "model/UnitDiary.h"

#include <QIODevice>
#include <QString>

#include <optional>
#include <span>

namespace maplewick {

enum class TEncryptedReadStatus {
    kOpened,
    kWrongPassphrase, // nothing of the diary was read
    kDamaged,         // the diary holds the days before DamagedAt
    kNotEncrypted,    // no container: nothing was read
    kFailed,          // the file could not be read, or its plain bytes are no diary
};

struct TEncryptedRead {
    TEncryptedReadStatus status = TEncryptedReadStatus::kFailed;
    qint64 damagedAt = -1;
    // kFailed: the device's error or the diary reader's reason.
    QString reason;
    // Once the passphrase opened the key (kOpened, kDamaged, kFailed after
    // the header).
    std::optional<TDiaryKey> key;

    bool Opened() const { return status == TEncryptedReadStatus::kOpened; }
    // What the user is told, naming the file as aFileName.
    QString Message(const QString &aFileName) const;
};

inline const QString kWrongPassphraseText = QStringLiteral("The passphrase is not right");
// "File X is damaged at byte N".
QString DamagedAtText(const QString &aFileName, qint64 aOffset);
// "File X is not an encrypted diary".
QString NotEncryptedText(const QString &aFileName);

// Whether the file (or the device, from its current position, which stays)
// begins as an encrypted diary does.
bool IsEncryptedDiaryFile(const QString &aFileName);
bool IsEncryptedDiary(QIODevice &aDevice);

// aDiary should be a new diary; it receives what could be read.
TEncryptedRead ReadEncryptedDiary(QIODevice &aDevice, const TPassphrase &aPassphrase, TDiary &aDiary,
                                  const TKdfLimits &aMaximum = MaximumKdfLimits());
TEncryptedRead ReadEncryptedDiaryFile(const QString &aFileName, const TPassphrase &aPassphrase,
                                      TDiary &aDiary);
// With the data key at hand (a recovery file, a backup from before a change
// of passphrase): the header's wrapped key is not opened. A key that does not
// belong to the file reads as kWrongPassphrase.
TEncryptedRead ReadEncryptedDiary(QIODevice &aDevice, const TDiaryKey &aKey, TDiary &aDiary);
TEncryptedRead ReadEncryptedDiaryFile(const QString &aFileName, const TDiaryKey &aKey, TDiary &aDiary);

// The diary in the current layout, encrypted with aKey. Throw TFileError as
// WriteDiary does; the file variant writes through TSafeFileWrite.
void WriteEncryptedDiary(QIODevice &aDevice, const TDiaryKey &aKey, const TDiary &aDiary);
void WriteEncryptedDiaryDays(QIODevice &aDevice, const TDiaryKey &aKey, const QString &aCopyright,
                             std::span<const TDay *const> aDays);
void WriteEncryptedDiaryFile(const QString &aFileName, const TDiaryKey &aKey, const TDiary &aDiary);

// A change of passphrase rewrites only the header: around the same data key,
// with a new salt and at least the file's key derivation limits and aLimits.
// RewrapHeader reads aIn's header and makes the new one (aHeader), aIn then
// standing at the body; WriteRewrapped writes aHeader and the rest of aIn, the
// body's bytes as they are. The result's key is the new one when it opened.
TEncryptedRead RewrapHeader(QIODevice &aIn, const TPassphrase &aOld, const TPassphrase &aNew,
                            const TKdfLimits &aLimits, QByteArray &aHeader);
void WriteRewrapped(QIODevice &aIn, const QByteArray &aHeader, QIODevice &aOut);

// Both through TSafeFileWrite, so that the file under the name always opens
// with the old or the new passphrase; the file is unchanged unless the result
// is kOpened. Throws TFileError when the new file can not be written.
TEncryptedRead ChangePassphraseOfFile(const QString &aFileName, const TPassphrase &aOld,
                                      const TPassphrase &aNew,
                                      const TKdfLimits &aLimits = DefaultKdfLimits());

} // namespace maplewick
