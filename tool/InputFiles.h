#pragma once

// The files the tool reads, by their names as the command line gave them
// (utils/NativeFileNames.h): a name that is not valid UTF-8 is opened by its
// bytes, and fails as Qt's own opening would. An encrypted diary is read
// with the passphrase the command was given; without one it is refused as
// every reader of plain diaries refuses it.

#include "crypto/EncryptedDiary.h"
#include "model/DiaryReader.h"
#include "tool/PassphraseOptions.h"
#include "utils/NativeFileNames.h"

#include <QFile>
#include <QString>

#include <optional>
#include <type_traits>

namespace maplewick::tool {

// Opens aFile for reading; false with the reason in aError.
bool OpenInputFile(QFile &aFile, const QString &aFileName, QString *aError);

// Whether anything of that name exists.
bool InputFileExists(const QString &aFileName);

// Whether the open file begins as an encrypted diary does (its position
// stays).
bool LooksEncrypted(QFile &aFile);

// How a diary file was read.
struct TInputRead {
    bool complete = false;
    // Nothing of the diary was read (a newer or foreign file, a passphrase
    // that is not right, an encrypted diary without one).
    bool unread = false;
    // Why it is not complete: the reader's reason, or for an encrypted diary
    // its message ("File X is damaged at byte N").
    QString reason;
    // The line the tool prints for it on stderr.
    QString line;
    // The file is an encrypted diary, read with a passphrase.
    bool encrypted = false;
    // The key of an encrypted diary whose passphrase opened it.
    std::optional<TDiaryKey> key;
};

TInputRead ReadEncryptedInput(QFile &aFile, const QString &aFileName, const TPassphrase &aPassphrase,
                              TDiary &aDiary);

// ReadDiaryFile for a name as the command line gave it, an encrypted diary
// opened with aOptions' passphrase.
template <class Diary>
TInputRead ReadInputDiary(const QString &aFileName, Diary &aDiary, const TPassphraseOptions &aOptions) {
    TInputRead read;
    QFile file;
    if (!OpenInputFile(file, aFileName, &read.reason)) {
        read.unread = true;
    } else if constexpr (std::is_same_v<Diary, TDiary>) {
        if (aOptions.passphrase && LooksEncrypted(file))
            return ReadEncryptedInput(file, aFileName, *aOptions.passphrase, aDiary);
        read.complete = ReadDiary(file, aDiary, &read.reason);
        read.unread = !read.complete && RefusedUnread(aDiary);
    } else {
        read.complete = ReadDiary(file, aDiary, &read.reason);
        read.unread = !read.complete && RefusedUnread(aDiary);
    }
    if (!read.complete)
        read.line = QStringLiteral("%1: %2").arg(aFileName, read.reason);
    return read;
}

} // namespace maplewick::tool
