#pragma once

// Small encrypted diaries in memory for the container's tests: a diary of a
// few days, keys that cost the key derivation as little as libsodium allows
// (the header stores the limits, so reading them costs as little), and
// bytes to and from a container.

#include "crypto/EncryptedDiary.h"
#include "model/DateTimeConv.h"
#include "tests/support/DiaryBytes.h"

#include <QBuffer>
#include <QDate>

namespace maplewick::test {

// aDays days from 1 March 2026, each with a thought of aTextUnits units that
// names its day, a reading and a task.
inline TDiary SmallDiary(int aDays = 6, int aTextUnits = 200) {
    TDiary diary;
    diary.fCopyright = QStringLiteral("Notizen über Größe");
    for (int i = 0; i < aDays; ++i) {
        auto day = std::make_unique<TDay>(FromQDate(QDate(2026, 3, 1).addDays(i)));
        const QString tag = QStringLiteral("day %1 Café ").arg(i);
        day->fThoughts = tag.repeated(aTextUnits / tag.size() + 1).left(aTextUnits);
        day->fWeightAtMorning = 70.0 + i;
        auto task = std::make_unique<TTask>();
        task->fID = 1;
        task->fTask = QStringLiteral("Dentist %1").arg(i);
        day->fLastTaskID = 1;
        day->fTasks.push_back(std::move(task));
        diary.fDB.push_back(std::move(day));
    }
    return diary;
}

inline TDiaryKey CheapKey(const QString &aPassphrase, quint32 aChunkSize = kMinChunkSize) {
    return TDiaryKey::Create(TPassphrase::FromText(aPassphrase), MinimumKdfLimits(), aChunkSize);
}

inline QByteArray EncryptToBytes(const TDiary &aDiary, const TDiaryKey &aKey) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteEncryptedDiary(buffer, aKey, aDiary);
    return buffer.data();
}

template <class Key> TEncryptedRead DecryptBytes(const QByteArray &aBytes, const Key &aKey, TDiary &aDiary) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadEncryptedDiary(buffer, aKey, aDiary);
}

inline TEncryptedRead DecryptBytes(const QByteArray &aBytes, const QString &aPassphrase, TDiary &aDiary) {
    return DecryptBytes(aBytes, TPassphrase::FromText(aPassphrase), aDiary);
}

// The file offset of chunk aIndex of a body in chunks of aChunkSize.
inline qint64 ChunkOffset(qint64 aIndex, quint32 aChunkSize = kMinChunkSize) {
    return kHeaderBytes + aIndex * (aChunkSize + kChunkOverhead);
}

} // namespace maplewick::test
