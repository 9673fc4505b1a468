// An encrypted save and a change of passphrase killed at random moments:
// the file under the diary's name always opens whole, with the old or the
// new passphrase, and nothing but the safe writer's hidden name is left.

#include "crypto/EncryptedDiary.h"
#include "tests/crypto/EncryptedFixtures.h"
#include "tests/support/WriteFaults.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace maplewick;
using namespace maplewick::test;

class TestEncryptedCrash : public QObject {
    Q_OBJECT

    // Starts the child in aMode on aDiary, kills it after up to aSpanMs and
    // returns whether it was killed (not ended on its own).
    static bool KillChild(const QString &aMode, const QString &aDiary, qint64 aSpanMs) {
        QProcess child;
        child.start(QStringLiteral(CRYPTO_CRASH_CHILD), {aMode, aDiary});
        if (!child.waitForStarted() || !child.waitForReadyRead(10000))
            return false;
        QThread::usleep(QRandomGenerator::global()->bounded(quint32(aSpanMs * 1000)));
        child.kill();
        return child.waitForFinished(10000) && child.exitStatus() == QProcess::CrashExit;
    }

private slots:
    void killedDuringAnEncryptedSave() {
        QTemporaryDir folder;
        const QString diary = folder.filePath(QStringLiteral("D.Maplewick"));
        const QByteArray variants[] = {WriteToBytes(SmallDiary(2000, 400)),
                                       WriteToBytes(SmallDiary(2500, 300))};
        const TDiaryKey key = CheapKey(QStringLiteral("one"), kDefaultChunkSize);
        QElapsedTimer timer;
        timer.start();
        WriteEncryptedDiaryFile(diary, key, SmallDiary(2000, 400));
        const qint64 saveMs = std::max<qint64>(timer.elapsed(), 5);
        const TPassphrase one = TPassphrase::FromText(QStringLiteral("one"));
        for (int kill = 0; kill < 30; ++kill) {
            QVERIFY(KillChild(QStringLiteral("save"), diary, saveMs * 3));
            TDiary read;
            const TEncryptedRead result = ReadEncryptedDiaryFile(diary, one, read);
            const QString where = QStringLiteral("kill %1: %2").arg(kill).arg(result.Message(diary));
            QVERIFY2(result.Opened(), qPrintable(where));
            const QByteArray plain = WriteToBytes(read);
            QVERIFY2(plain == variants[0] || plain == variants[1], qPrintable(where));
            for (const QString &entry : FolderEntries(folder.path()))
                QVERIFY2(entry == "D.Maplewick" || entry == ".D.Maplewick.saving", qPrintable(entry));
        }
    }

    void killedDuringAPassphraseChange() {
        QTemporaryDir folder;
        const QString diary = folder.filePath(QStringLiteral("D.Maplewick"));
        const TDiary written = SmallDiary(3000, 400);
        const QByteArray plain = WriteToBytes(written);
        WriteEncryptedDiaryFile(diary, CheapKey(QStringLiteral("one"), kDefaultChunkSize), written);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(ChangePassphraseOfFile(diary, TPassphrase::FromText(QStringLiteral("one")),
                                       TPassphrase::FromText(QStringLiteral("one")), MinimumKdfLimits())
                    .Opened());
        const qint64 changeMs = std::max<qint64>(timer.elapsed(), 5);
        int withTwo = 0;
        for (int kill = 0; kill < 30; ++kill) {
            QVERIFY(KillChild(QStringLiteral("passphrase"), diary, changeMs * 4));
            TDiary read;
            TEncryptedRead result =
                ReadEncryptedDiaryFile(diary, TPassphrase::FromText(QStringLiteral("one")), read);
            if (result.status == TEncryptedReadStatus::kWrongPassphrase) {
                ++withTwo;
                result = ReadEncryptedDiaryFile(diary, TPassphrase::FromText(QStringLiteral("two")), read);
            }
            QVERIFY2(result.Opened(),
                     qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(result.Message(diary))));
            QCOMPARE(WriteToBytes(read), plain);
            // The child starts from "one": put it back for the next run.
            if (result.key && !result.key->OpensWith(TPassphrase::FromText(QStringLiteral("one"))))
                QVERIFY(ChangePassphraseOfFile(diary, TPassphrase::FromText(QStringLiteral("two")),
                                               TPassphrase::FromText(QStringLiteral("one")),
                                               MinimumKdfLimits())
                            .Opened());
            for (const QString &entry : FolderEntries(folder.path()))
                QVERIFY2(entry == "D.Maplewick" || entry == ".D.Maplewick.saving", qPrintable(entry));
        }
        QVERIFY(withTwo > 0); // some kills came after a change
    }
};

QTEST_GUILESS_MAIN(TestEncryptedCrash)
#include "tst_encrypted_crash.moc"
