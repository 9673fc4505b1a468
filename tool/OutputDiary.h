#pragma once

// The diary a command writes: plain, or encrypted when the command was asked
// to (--encrypt) or read an encrypted diary, so that the tool never leaves
// the plain bytes of an encrypted diary behind unasked (decrypt is the one
// command that does, on purpose).

#include "tool/InputFiles.h"
#include "tool/PassphraseOptions.h"

#include <optional>

namespace maplewick::tool {

// The key the output is encrypted with; none for plain output. The input's
// key when it was encrypted, else a new key for aOptions' passphrase (a key
// derivation's time). Throws TError for --encrypt without a passphrase.
std::optional<TDiaryKey> OutputKey(const TPassphraseOptions &aOptions, TInputRead *aInput = nullptr);

// Writes aDiary to aOut as WriteOutputFile does, encrypted with aKey when
// given. Throws TFileError.
void WriteOutputDiary(const QString &aOut, const TDiary &aDiary, const std::optional<TDiaryKey> &aKey);

} // namespace maplewick::tool
