// The encrypted diary's reader on arbitrary bytes, with the passphrase the
// seeds were written with ("seed") and the key derivation held to its
// cheapest limits (a header asking for more is refused unread, as one asking
// for more than a reader's maximum always is). Besides the sanitizers and the
// memory limits this checks:
// - a file without the container's first four bytes is no container;
// - damage lies at the header (0) or at a chunk's start, within the file;
// - a sequential device gives the same result and the same partly read diary;
// - what opens, written again with its key, opens to the same diary.

#include "crypto/EncryptedDiary.h"
#include "fuzz/FuzzCheck.h"
#include "model/DiaryVersions.h"
#include "tests/support/DiaryBytes.h"

#include <QBuffer>
#include <QtEndian>

using namespace maplewick;
using maplewick::fuzz::Require;
using maplewick::test::WriteToBytes;

namespace {

TEncryptedRead read(const QByteArray &aBytes, const TPassphrase &aPassphrase, TDiary &aDiary,
                    bool aSequential) {
    if (aSequential) {
        test::TPipeDevice pipe(aBytes);
        return ReadEncryptedDiary(pipe, aPassphrase, aDiary, MinimumKdfLimits());
    }
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadEncryptedDiary(buffer, aPassphrase, aDiary, MinimumKdfLimits());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    static const TPassphrase passphrase = TPassphrase::FromText(QStringLiteral("seed"));
    const QByteArray bytes = fuzz::InputBytes(aData, aSize);
    TDiary diary;
    const TEncryptedRead result = read(bytes, passphrase, diary, false);

    const bool marked =
        bytes.size() >= 4 && qFromLittleEndian<qint32>(bytes.constData()) == kEncryptedDiaryMark;
    if (!marked)
        Require(result.status == TEncryptedReadStatus::kNotEncrypted, "no magic, no container");
    if (result.status == TEncryptedReadStatus::kDamaged) {
        const qint64 at = result.damagedAt;
        const qint64 stored = result.key ? result.key->Header().chunkSize + kChunkOverhead : 1;
        Require(at == 0 || (at >= kHeaderBytes && at <= bytes.size() && (at - kHeaderBytes) % stored == 0),
                "damage at the header or at a chunk's start");
    }

    TDiary fromPipe;
    const TEncryptedRead piped = read(bytes, passphrase, fromPipe, true);
    Require(piped.status == result.status && piped.damagedAt == result.damagedAt,
            "a sequential device reads with the same result");
    Require(WriteToBytes(fromPipe) == WriteToBytes(diary), "a sequential device reads the same diary");
    if (!result.Opened())
        return 0;

    Require(result.key.has_value(), "an opened diary has its key");
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    WriteEncryptedDiary(again, *result.key, diary);
    TDiary reread;
    Require(read(again.data(), passphrase, reread, false).Opened(), "a written container opens");
    Require(WriteToBytes(reread) == WriteToBytes(diary), "a written container opens to the same diary");
    return 0;
}
