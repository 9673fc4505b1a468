// The encrypted diary's container: a round trip gives the diary's plain
// bytes back exactly; the three failures (the passphrase, damage, no
// container) are told apart wherever the file is changed, cut or mixed with
// another; passphrases are normalised; a change of passphrase keeps the body;
// the header's limits bound what a reader pays.

#include "crypto/ContainerFormat.h"
#include "crypto/EncryptedDiary.h"
#include "model/DiaryReader.h"
#include "model/DiaryVersions.h"
#include "model/MWError.h"
#include "tests/crypto/EncryptedFixtures.h"
#include "tests/support/WriteFaults.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sodium.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// A damaged read gives the whole diary's first days, the last of them as
// far as it was read.
bool IsPrefixOf(const TDiary &aDiary, const TDiary &aWhole) {
    if (aDiary.fDB.size() > aWhole.fDB.size())
        return false;
    for (size_t i = 0; i < aDiary.fDB.size(); ++i) {
        const TDay &read = *aDiary.fDB[i];
        const TDay &whole = *aWhole.fDB[i];
        if (read.fDate != whole.fDate)
            return false;
        if (i + 1 < aDiary.fDB.size() && (read.fThoughts != whole.fThoughts || read.fTasks.size() != 1))
            return false;
    }
    return true;
}

QByteArray WithHeaderChecksum(QByteArray aBytes) {
    crypto_generichash(reinterpret_cast<unsigned char *>(aBytes.data()) + kChecksumOffset, kChecksumBytes,
                       reinterpret_cast<const unsigned char *>(aBytes.constData()), kChecksumOffset, nullptr,
                       0);
    return aBytes;
}

} // namespace

class TestContainer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    // Plain to encrypted to plain is byte-identical: the diary's plain bytes
    // go in and come out, over one chunk, several, and an exact multiple of
    // the chunk size; the header holds what it says.
    void roundTripIsByteIdentical_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<quint32>("chunkSize");
        QTest::newRow("one chunk, default size") << 6 << kDefaultChunkSize;
        QTest::newRow("many small chunks") << 40 << kMinChunkSize;
        QTest::newRow("several default chunks") << 400 << kDefaultChunkSize;
        QTest::newRow("exact multiple of the chunk size") << 0 << kMinChunkSize;
    }
    void roundTripIsByteIdentical() {
        QFETCH(int, days);
        QFETCH(quint32, chunkSize);
        TDiary diary = SmallDiary(days);
        if (days == 0) {
            // A notice text that brings the plain bytes to two chunks exactly.
            while (WriteToBytes(diary).size() < 2 * chunkSize)
                diary.fCopyright += QLatin1Char('x');
            QCOMPARE(WriteToBytes(diary).size(), 2 * chunkSize);
        }
        const QByteArray plain = WriteToBytes(diary);
        const TDiaryKey key = CheapKey(QStringLiteral("correct horse"), chunkSize);
        const QByteArray bytes = EncryptToBytes(diary, key);

        const qint64 chunks = (plain.size() + chunkSize - 1) / chunkSize;
        QCOMPARE(bytes.size(), kHeaderBytes + plain.size() + chunks * kChunkOverhead);
        QVERIFY(!bytes.contains(plain.mid(100, 32)));
        QVERIFY(!bytes.contains(QByteArray("d\0a\0y\0 \0", 8)));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData()), kEncryptedDiaryMark);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + kChunkSizeOffset), chunkSize);
        QCOMPARE(qFromLittleEndian<quint64>(bytes.constData() + kOpsLimitOffset),
                 MinimumKdfLimits().opsLimit);
        QCOMPARE(qFromLittleEndian<quint64>(bytes.constData() + kMemLimitOffset),
                 MinimumKdfLimits().memLimit);

        TDiary read;
        const TEncryptedRead result = DecryptBytes(bytes, QStringLiteral("correct horse"), read);
        QVERIFY2(result.Opened(), qPrintable(result.Message("d")));
        QVERIFY(result.key && result.key->DataKey().Equals(key.DataKey()));
        QCOMPARE(WriteToBytes(read), plain);
        // The same key read back from a pipe, and with the key at hand.
        TDiary again;
        QVERIFY(DecryptBytes(bytes, key, again).Opened());
        QCOMPARE(WriteToBytes(again), plain);
        // Every write makes a new stream: the same diary never gives the same bytes.
        QVERIFY(EncryptToBytes(diary, key) != bytes);
    }

    // What Maplewick writes costs a key derivation of libsodium's moderate
    // limits; a header may ask for no more than the reader's maximum.
    void defaultLimitsAndTheirBound() {
        QCOMPARE(DefaultKdfLimits().opsLimit, quint64(crypto_pwhash_OPSLIMIT_MODERATE));
        QCOMPARE(DefaultKdfLimits().memLimit, quint64(crypto_pwhash_MEMLIMIT_MODERATE));
        const QByteArray bytes = EncryptToBytes(SmallDiary(1), CheapKey(QStringLiteral("p")));
        for (const qint64 offset : {kOpsLimitOffset, kMemLimitOffset}) {
            QByteArray costly = bytes;
            qToLittleEndian<quint64>(std::numeric_limits<quint64>::max(), costly.data() + offset);
            TDiary read;
            const TEncryptedRead result = DecryptBytes(WithHeaderChecksum(costly), QStringLiteral("p"), read);
            QCOMPARE(result.status, TEncryptedReadStatus::kDamaged);
            QCOMPARE(result.damagedAt, 0);
        }
    }

    // Passphrases: any length, any script, the same words in either Unicode
    // form open the same file; another passphrase is not right and reads
    // nothing.
    void passphrases_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("opens");
        const QString nfc = QStringLiteral("Crème brûlée, Ångström");
        const QString nfd = nfc.normalized(QString::NormalizationForm_D);
        QVERIFY(nfc != nfd);
        QTest::newRow("empty") << QString() << QString() << true;
        QTest::newRow("empty, then one blank") << QString() << QStringLiteral(" ") << false;
        QTest::newRow("10 KB") << QString(10240, QLatin1Char('k')) << QString(10240, QLatin1Char('k'))
                               << true;
        QTest::newRow("10 KB, one letter less")
            << QString(10240, QLatin1Char('k')) << QString(10239, QLatin1Char('k')) << false;
        QTest::newRow("composed, typed decomposed") << nfc << nfd << true;
        QTest::newRow("decomposed, typed composed") << nfd << nfc << true;
        QTest::newRow("Cyrillic and Greek")
            << QStringLiteral("дневник λόγος") << QStringLiteral("дневник λόγος") << true;
        QTest::newRow("case counts") << QStringLiteral("Secret") << QStringLiteral("secret") << false;
    }
    void passphrases() {
        QFETCH(QString, written);
        QFETCH(QString, given);
        QFETCH(bool, opens);
        const TDiary diary = SmallDiary(3);
        const QByteArray bytes = EncryptToBytes(diary, CheapKey(written));
        TDiary read;
        const TEncryptedRead result = DecryptBytes(bytes, given, read);
        QCOMPARE(result.status,
                 opens ? TEncryptedReadStatus::kOpened : TEncryptedReadStatus::kWrongPassphrase);
        if (opens) {
            QCOMPARE(WriteToBytes(read), WriteToBytes(diary));
        } else {
            QVERIFY(read.fDB.empty());
            QCOMPARE(result.Message(QStringLiteral("D.Maplewick")), kWrongPassphraseText);
            QVERIFY(!result.key);
        }
        // Bytes from a file or a pipe normalise as a typed text does.
        TDiary fromBytes;
        QCOMPARE(DecryptBytes(bytes, TPassphrase::FromUtf8(given.toUtf8()), fromBytes).Opened(), opens);
    }

    // Every byte of a small encrypted diary flipped in turn: the magic's give
    // no container, the rest of the header damage at byte 0 (its checksum),
    // a body byte damage at its chunk's offset with the days before that
    // chunk read; never the passphrase, never a crash, never a whole diary.
    void everyByteFlipped() {
        const TDiary diary = SmallDiary(4);
        const QByteArray bytes = EncryptToBytes(diary, CheapKey(QStringLiteral("pass")));
        QVERIFY(bytes.size() > ChunkOffset(2)); // three chunks at least
        for (qint64 i = 0; i < bytes.size(); ++i) {
            QByteArray flipped = bytes;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
            TDiary read;
            const TEncryptedRead result = DecryptBytes(flipped, QStringLiteral("pass"), read);
            const QString where = QStringLiteral("byte %1: %2").arg(i).arg(result.Message("D"));
            if (i < 8) {
                QVERIFY2(result.status == TEncryptedReadStatus::kNotEncrypted, qPrintable(where));
                QVERIFY(read.fDB.empty());
                continue;
            }
            QVERIFY2(result.status == TEncryptedReadStatus::kDamaged, qPrintable(where));
            const qint64 chunk =
                i < kHeaderBytes ? -1 : (i - kHeaderBytes) / (kMinChunkSize + kChunkOverhead);
            QCOMPARE(result.damagedAt, chunk < 0 ? 0 : ChunkOffset(chunk));
            QVERIFY(IsPrefixOf(read, diary));
            QVERIFY(read.fDB.size() < diary.fDB.size());
        }
    }

    // Cut anywhere in the header, at every chunk boundary and inside a chunk:
    // damaged where the missing part begins, the days before it read.
    void cutShort_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("damagedAt");
        const QByteArray bytes = EncryptToBytes(SmallDiary(20), CheapKey(QStringLiteral("pass")));
        const qint64 stored = kMinChunkSize + kChunkOverhead;
        for (const qint64 length : {4, 7, 8, 9, 100, 175})
            QTest::addRow("in the header, %lld bytes", length) << length << qint64(0);
        for (qint64 boundary = kHeaderBytes; boundary < bytes.size(); boundary += stored)
            QTest::addRow("at the boundary %lld", boundary) << boundary << boundary;
        QTest::newRow("inside the second chunk") << ChunkOffset(1) + 500 << ChunkOffset(1);
        QTest::newRow("the last byte missing")
            << bytes.size() - 1 << ChunkOffset((bytes.size() - kHeaderBytes) / stored);
    }
    void cutShort() {
        QFETCH(qint64, length);
        QFETCH(qint64, damagedAt);
        const TDiary diary = SmallDiary(20);
        const QByteArray bytes = EncryptToBytes(diary, CheapKey(QStringLiteral("pass")));
        TDiary read;
        const TEncryptedRead result = DecryptBytes(bytes.left(length), QStringLiteral("pass"), read);
        QCOMPARE(result.status, TEncryptedReadStatus::kDamaged);
        QCOMPARE(result.damagedAt, damagedAt);
        QCOMPARE(result.Message(QStringLiteral("/d/D.Maplewick")),
                 QStringLiteral("File /d/D.Maplewick is damaged at byte %1").arg(damagedAt));
        QVERIFY(IsPrefixOf(read, diary));
        if (damagedAt > ChunkOffset(2))
            QVERIFY(!read.fDB.empty()); // the days of the first chunks are rescued
    }

    // Chunks swapped or repeated, bytes after the last chunk, the header of
    // another diary: damage, at the first chunk out of place.
    void chunksMixed_data() {
        QTest::addColumn<int>("mix");
        QTest::addColumn<qint64>("damagedAt");
        QTest::newRow("second and third swapped") << 0 << ChunkOffset(1);
        QTest::newRow("first repeated") << 1 << ChunkOffset(1);
        // Chunks are told apart by their size only: the last one is taken
        // with the byte and fails.
        QTest::newRow("a byte after the last chunk") << 2 << qint64(-2);
        QTest::newRow("the last chunk dropped") << 3 << qint64(-3);
        QTest::newRow("the header of another diary, same passphrase") << 4 << ChunkOffset(0);
    }
    void chunksMixed() {
        QFETCH(int, mix);
        QFETCH(qint64, damagedAt);
        const TDiary diary = SmallDiary(20);
        const QByteArray bytes = EncryptToBytes(diary, CheapKey(QStringLiteral("pass")));
        const qint64 stored = kMinChunkSize + kChunkOverhead;
        const auto chunk = [&](int aIndex) { return bytes.mid(ChunkOffset(aIndex), stored); };
        QByteArray mixed = bytes;
        const qint64 lastOffset = ChunkOffset((bytes.size() - kHeaderBytes - 1) / stored);
        switch (mix) {
        case 0:
            mixed.replace(ChunkOffset(1), stored, chunk(2)).replace(ChunkOffset(2), stored, chunk(1));
            break;
        case 1:
            mixed.replace(ChunkOffset(1), stored, chunk(0));
            break;
        case 2:
            mixed.append('\0');
            damagedAt = lastOffset;
            break;
        case 3:
            mixed.truncate(lastOffset);
            damagedAt = lastOffset;
            break;
        case 4: {
            const QByteArray other = EncryptToBytes(SmallDiary(20), CheapKey(QStringLiteral("pass")));
            mixed.replace(0, kHeaderBytes, other.left(kHeaderBytes));
            break;
        }
        }
        TDiary read;
        const TEncryptedRead result = DecryptBytes(mixed, QStringLiteral("pass"), read);
        QCOMPARE(result.status, TEncryptedReadStatus::kDamaged);
        QCOMPARE(result.damagedAt, damagedAt);
        QVERIFY(IsPrefixOf(read, diary));
    }

    // The header of another diary with another passphrase: that passphrase
    // opens no key of this file, the passphrase of the header's own diary
    // opens a key that opens no chunk.
    void headerOfAnotherDiary() {
        const QByteArray ours = EncryptToBytes(SmallDiary(3), CheapKey(QStringLiteral("ours")));
        const QByteArray theirs = EncryptToBytes(SmallDiary(3), CheapKey(QStringLiteral("theirs")));
        const QByteArray mixed = theirs.left(kHeaderBytes) + ours.mid(kHeaderBytes);
        TDiary read;
        QCOMPARE(DecryptBytes(mixed, QStringLiteral("ours"), read).status,
                 TEncryptedReadStatus::kWrongPassphrase);
        const TEncryptedRead result = DecryptBytes(mixed, QStringLiteral("theirs"), read);
        QCOMPARE(result.status, TEncryptedReadStatus::kDamaged);
        QCOMPARE(result.damagedAt, kHeaderBytes);
    }

    // A file that is no container is named so, whatever it is; a key at
    // hand that is not the file's reads as the passphrase not being right.
    void notAContainer_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a plain diary") << WriteToBytes(SmallDiary(2));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a text") << QByteArray("Dear diary, today I\n");
        QTest::newRow("the magic's first three bytes") << QByteArray("\x8DMW", 3);
    }
    void notAContainer() {
        QFETCH(QByteArray, bytes);
        TDiary read;
        const TEncryptedRead result = DecryptBytes(bytes, QStringLiteral("pass"), read);
        QCOMPARE(result.status, TEncryptedReadStatus::kNotEncrypted);
        QCOMPARE(result.Message(QStringLiteral("a.txt")),
                 QStringLiteral("File a.txt is not an encrypted diary"));
        QVERIFY(read.fDB.empty());
    }

    void foreignKeyAtHand() {
        const QByteArray bytes = EncryptToBytes(SmallDiary(3), CheapKey(QStringLiteral("p")));
        TDiary read;
        const TEncryptedRead result = DecryptBytes(bytes, CheapKey(QStringLiteral("p")), read);
        QCOMPARE(result.status, TEncryptedReadStatus::kWrongPassphrase);
        QVERIFY(read.fDB.empty());
    }

    // A change of passphrase keeps the data key and the body's bytes; the old
    // passphrase no longer opens the file, the new one does, and the new
    // limits are in the header.
    void passphraseChange() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("D.Maplewick"));
        const TDiary diary = SmallDiary(10);
        const TDiaryKey key = CheapKey(QStringLiteral("old"));
        WriteEncryptedDiaryFile(file, key, diary);
        const QByteArray before = FileBytes(file);

        const TPassphrase old = TPassphrase::FromText(QStringLiteral("old"));
        const TPassphrase fresh = TPassphrase::FromText(QStringLiteral("new"));
        TEncryptedRead wrong = ChangePassphraseOfFile(file, fresh, old, MinimumKdfLimits());
        QCOMPARE(wrong.status, TEncryptedReadStatus::kWrongPassphrase);
        QCOMPARE(FileBytes(file), before);

        TKdfLimits limits = MinimumKdfLimits();
        limits.opsLimit += 1;
        const TEncryptedRead changed = ChangePassphraseOfFile(file, old, fresh, limits);
        QVERIFY(changed.Opened());
        QVERIFY(changed.key && changed.key->DataKey().Equals(key.DataKey()));
        const QByteArray after = FileBytes(file);
        QCOMPARE(after.mid(kHeaderBytes), before.mid(kHeaderBytes));
        QCOMPARE(after.mid(kStreamHeaderOffset, kStreamHeaderBytes),
                 before.mid(kStreamHeaderOffset, kStreamHeaderBytes));
        QVERIFY(after.mid(kSaltOffset, kSaltBytes) != before.mid(kSaltOffset, kSaltBytes));
        QCOMPARE(qFromLittleEndian<quint64>(after.constData() + kOpsLimitOffset), limits.opsLimit);
        QCOMPARE(FolderEntries(folder.path()), QStringList{QStringLiteral("D.Maplewick")});

        TDiary read;
        QCOMPARE(ReadEncryptedDiaryFile(file, old, read).status, TEncryptedReadStatus::kWrongPassphrase);
        QVERIFY(ReadEncryptedDiaryFile(file, fresh, read).Opened());
        QCOMPARE(WriteToBytes(read), WriteToBytes(diary));
        // A key held from before the change still reads the file (a backup, a recovery file).
        TDiary withOldKey;
        QVERIFY(ReadEncryptedDiaryFile(file, key, withOldKey).Opened());
        QVERIFY(changed.key->OpensWith(fresh));
        QVERIFY(!changed.key->OpensWith(old));
    }

    // A full disk: the encrypted write fails with the device's words, and
    // the file written through the safe writer keeps its old contents with
    // nothing left beside it.
    void fullDisk_data() {
        QTest::addColumn<qint64>("room");
        QTest::newRow("in the header") << qint64(100);
        QTest::newRow("in the first chunk") << kHeaderBytes + 300;
        QTest::newRow("in a later chunk") << ChunkOffset(3) + 10;
    }
    void fullDisk() {
        QFETCH(qint64, room);
        const TDiary diary = SmallDiary(20);
        const TDiaryKey key = CheapKey(QStringLiteral("pass"));
        TFailDevice device(room);
        QVERIFY_THROWS_EXCEPTION(TFileError, WriteEncryptedDiary(device, key, diary));
        try {
            TFailDevice again(room);
            WriteEncryptedDiary(again, key, diary);
        } catch (const TFileError &aError) {
            QCOMPARE(aError.Message(), QStringLiteral("device full"));
        }

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("D.Maplewick"));
        WriteEncryptedDiaryFile(file, key, SmallDiary(21)); // larger than the room: the change fails too
        const QByteArray before = FileBytes(file);
        {
            const TFileSizeLimit limit(room);
            QVERIFY(limit.Active());
            QVERIFY_THROWS_EXCEPTION(TFileError, WriteEncryptedDiaryFile(file, key, diary));
            QVERIFY_THROWS_EXCEPTION(
                TFileError,
                ChangePassphraseOfFile(file, TPassphrase::FromText(QStringLiteral("pass")),
                                       TPassphrase::FromText(QStringLiteral("new")), MinimumKdfLimits()));
        }
        QCOMPARE(FileBytes(file), before);
        QCOMPARE(FolderEntries(folder.path()), QStringList{QStringLiteral("D.Maplewick")});
    }
};

QTEST_GUILESS_MAIN(TestContainer)
#include "tst_container.moc"
