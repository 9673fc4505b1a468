// encrypt, decrypt and passphrase: an encrypted diary made, undone, and
// given another passphrase.

#include "crypto/EncryptedDiary.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/OutputDiary.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

namespace maplewick::tool {
namespace {

// Reads aIn and writes it to aOut, encrypted with aKey or plain.
int rewrite(const QString &aIn, const QString &aOut, const TPassphraseOptions &aOptions, bool aEncrypt) {
    const TDiaryForExit<TDiary> diary;
    TInputRead read = ReadInputDiary(aIn, *diary, aOptions);
    if (!read.complete)
        return Fail(read.line);
    try {
        std::optional<TDiaryKey> key;
        if (aEncrypt) {
            key = read.key ? std::move(read.key) : TDiaryKey::Create(*aOptions.passphrase);
        }
        WriteOutputDiary(aOut, *diary, key);
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
    }
    return 0;
}

} // namespace

// encrypt IN OUT --passphrase-file P: the diary IN (plain, or encrypted with
// P) written to OUT encrypted with P.
int RunEncrypt(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    if (aArgs.size() != 2 || !aOptions.passphrase)
        return kWrongUsage;
    return rewrite(aArgs[0], aArgs[1], aOptions, true);
}

// decrypt IN OUT --passphrase-file P: the encrypted diary IN written to OUT
// as a plain diary.
int RunDecrypt(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    if (aArgs.size() != 2 || !aOptions.passphrase)
        return kWrongUsage;
    QFile file;
    QString error;
    if (!OpenInputFile(file, aArgs[0], &error))
        return Fail(QStringLiteral("%1: %2").arg(aArgs[0], error));
    if (!LooksEncrypted(file))
        return Fail(NotEncryptedText(aArgs[0]));
    return rewrite(aArgs[0], aArgs[1], aOptions, false);
}

// passphrase FILE --passphrase-file OLD --new-passphrase-file NEW: FILE
// replaced by the same encrypted diary under the new passphrase (its header
// anew, its body as it is), atomically.
int RunPassphrase(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    if (aArgs.size() != 1 || !aOptions.passphrase || !aOptions.newPassphrase)
        return kWrongUsage;
    const QString &name = aArgs[0];
    QFile file;
    QString error;
    if (!OpenInputFile(file, name, &error))
        return Fail(QStringLiteral("%1: %2").arg(name, error));
    QByteArray header;
    const TEncryptedRead read =
        RewrapHeader(file, *aOptions.passphrase, *aOptions.newPassphrase, DefaultKdfLimits(), header);
    if (!read.Opened())
        return Fail(read.status == TEncryptedReadStatus::kFailed
                        ? QStringLiteral("%1: %2").arg(name, read.reason)
                        : read.Message(name));
    try {
        const auto write = [&](QIODevice &aOut) { WriteRewrapped(file, header, aOut); };
        WriteOutputFile(
            name,
            [&](const QString &aFileName) {
                TSafeFileWrite target(aFileName);
                write(target.Device());
                target.Commit();
            },
            write);
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(name, e.Message()));
    }
    return 0;
}

} // namespace maplewick::tool
