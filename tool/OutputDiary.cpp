#include "tool/OutputDiary.h"

#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/ToolOutput.h"

namespace maplewick::tool {

std::optional<TDiaryKey> OutputKey(const TPassphraseOptions &aOptions, TInputRead *aInput) {
    if (aInput && aInput->key)
        return std::move(aInput->key);
    if (!aOptions.encrypt)
        return std::nullopt;
    if (!aOptions.passphrase)
        throw TError(QStringLiteral("--encrypt needs --passphrase-file FILE or --passphrase-fd N"));
    return TDiaryKey::Create(*aOptions.passphrase);
}

void WriteOutputDiary(const QString &aOut, const TDiary &aDiary, const std::optional<TDiaryKey> &aKey) {
    if (aKey)
        WriteOutputFile(
            aOut, [&](const QString &aFileName) { WriteEncryptedDiaryFile(aFileName, *aKey, aDiary); },
            [&](QIODevice &aDevice) { WriteEncryptedDiary(aDevice, *aKey, aDiary); });
    else
        WriteOutputFile(
            aOut, [&](const QString &aFileName) { WriteDiaryFile(aFileName, aDiary); },
            [&](QIODevice &aDevice) { WriteDiary(aDevice, aDiary); });
}

} // namespace maplewick::tool
