// A failing write never costs what was saved before: the diary writers over a
// device that fails after N bytes and over a real file whose size is capped
// at N bytes, for every N over small diaries, and saves to places that cannot
// take a file.

#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "model/UnitDiary.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// One day with something in each part of the record, so the N run through
// texts, numbers, the picture and the entry blocks.
void fill(TDiary &aDiary, const QString &aThoughts) {
    TDay &day = aDiary.GetDay(46093.0);
    day.fThoughts = aThoughts;
    day.fBreakfast = QStringLiteral("Tea");
    day.fPulseAtMorning = 61;
    day.fWeatherHumidity = 55;
    day.fPicture = QByteArray("\xff\xd8\xff\xe0 picture", 12);
    AddTask(day).fNotes = QStringLiteral("walk");
    AddConversation(day);
    AddShopping(day).fTotalPurchaseAmount = 3.25;
}

void fill(classic::TDiary &aDiary, const QString &aThoughts) {
    classic::TDay &day = aDiary.GetDay(46093.0);
    day.fThoughts = aThoughts;
    day.fTasks = QStringLiteral("walk");
    day.fPulseAtMorning = 61;
}

// The writers of one program variant, as plain functions for the data rows.
struct TVariant {
    std::function<void(QIODevice &, const QString &)> writeDevice; // a diary with the given thoughts
    std::function<void(const QString &, const QString &)> writeFile;
};

template <class Diary> TVariant variant() {
    return {[](QIODevice &aDevice, const QString &aThoughts) {
                Diary diary;
                fill(diary, aThoughts);
                WriteDiary(aDevice, diary);
            },
            [](const QString &aFileName, const QString &aThoughts) {
                Diary diary;
                fill(diary, aThoughts);
                WriteDiaryFile(aFileName, diary);
            }};
}

QByteArray bytesOf(const TVariant &aVariant, const QString &aThoughts) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aVariant.writeDevice(buffer, aThoughts);
    return buffer.data();
}

} // namespace

Q_DECLARE_METATYPE(TVariant)

class TestWriteFaults : public QObject {
    Q_OBJECT

    void addVariants() {
        QTest::addColumn<TVariant>("writer");
        QTest::newRow("Maplewick") << variant<TDiary>();
        QTest::newRow("Maplewick Classic") << variant<classic::TDiary>();
    }

private slots:
    void deviceFailsAfterEveryByteCount_data() { addVariants(); }
    void deviceFailsAfterEveryByteCount() {
        QFETCH(TVariant, writer);
        const QByteArray complete = bytesOf(writer, QStringLiteral("new"));
        for (qint64 limit = 0; limit < complete.size(); ++limit) {
            TFailDevice device(limit);
            try {
                writer.writeDevice(device, QStringLiteral("new"));
                QFAIL(qPrintable(
                    QStringLiteral("a write failing after %1 bytes was reported as success").arg(limit)));
            } catch (const TFileError &error) {
                QCOMPARE(error.Message(), QStringLiteral("device full"));
            }
        }
        TFailDevice roomEnough(complete.size());
        writer.writeDevice(roomEnough, QStringLiteral("new"));
        QCOMPARE(roomEnough.data(), complete);
    }

    // Writes larger than the writer's buffer reach the device in several
    // pieces; the failure may hit any of them.
    void deviceFailsInsideLargeDiary() {
        TDiary diary;
        fill(diary, QStringLiteral("new"));
        diary.fDB.front()->fPicture = QByteArray(200 * 1024, 'p');
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteDiary(buffer, diary);
        const qint64 size = buffer.data().size();
        for (qint64 piece = 64 * 1024; piece < size; piece += 64 * 1024) {
            for (qint64 limit : {piece - 1, piece, piece + 1, size - 1}) {
                TFailDevice device(limit);
                QVERIFY_THROWS_EXCEPTION(TFileError, WriteDiary(device, diary));
            }
        }
    }

    void fileSaveFailsAfterEveryByteCount_data() { addVariants(); }
    void fileSaveFailsAfterEveryByteCount() {
        QFETCH(TVariant, writer);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("d.Maplewick"));
        writer.writeFile(name, QStringLiteral("what was saved before"));
        const QByteArray before = FileBytes(name);
        const QByteArray complete = bytesOf(writer, QStringLiteral("new"));
        QVERIFY(!before.isEmpty());

        for (qint64 limit = 0; limit < complete.size(); ++limit) {
            QString message;
            {
                const TFileSizeLimit capped(limit);
                QVERIFY(capped.Active());
                try {
                    writer.writeFile(name, QStringLiteral("new"));
                } catch (const TFileError &error) {
                    message = error.Message();
                }
            }
            if (message.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("a save failing after %1 bytes was reported as success").arg(limit)));
            QCOMPARE(FileBytes(name), before);
            QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("d.Maplewick")});
        }
        {
            const TFileSizeLimit capped(complete.size());
            writer.writeFile(name, QStringLiteral("new"));
        }
        QCOMPARE(FileBytes(name), complete);
    }

    // A diary larger than the file's own buffer fails inside a write, not
    // only at the end.
    void fileSaveFailsInsideLargeDiary() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("d.Maplewick"));
        TDiary diary;
        fill(diary, QStringLiteral("what was saved before"));
        WriteDiaryFile(name, diary);
        const QByteArray before = FileBytes(name);
        diary.fDB.front()->fPicture = QByteArray(200 * 1024, 'p');
        QBuffer complete;
        complete.open(QIODevice::WriteOnly);
        WriteDiary(complete, diary);
        const qint64 size = complete.data().size();
        for (qint64 limit :
             {qint64(0), qint64(16 * 1024), qint64(64 * 1024 + 1), qint64(128 * 1024), size - 1}) {
            bool failed = false;
            {
                const TFileSizeLimit capped(limit);
                try {
                    WriteDiaryFile(name, diary);
                } catch (const TFileError &) {
                    failed = true;
                }
            }
            QVERIFY2(failed, qPrintable(QString::number(limit)));
            QCOMPARE(FileBytes(name), before);
            QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("d.Maplewick")});
        }
    }

    void saveIntoMissingFolder_data() { addVariants(); }
    void saveIntoMissingFolder() {
        QFETCH(TVariant, writer);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("missing/d.Maplewick"));
        try {
            writer.writeFile(name, QStringLiteral("new"));
            QFAIL("a save into a missing folder was reported as success");
        } catch (const TFileError &error) {
            QVERIFY2(!error.Message().isEmpty() && error.Message() != QLatin1String("Unknown error"),
                     qPrintable(error.Message()));
        }
        QVERIFY(FolderEntries(dir.path()).isEmpty());
    }

    void saveOverFolder_data() { addVariants(); }
    void saveOverFolder() {
        QFETCH(TVariant, writer);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("d.Maplewick"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(WriteFileBytes(folder + QStringLiteral("/inside.txt"), "kept"));
        try {
            writer.writeFile(folder, QStringLiteral("new"));
            QFAIL("a save over a folder was reported as success");
        } catch (const TFileError &error) {
            QVERIFY2(!error.Message().isEmpty() && error.Message() != QLatin1String("Unknown error"),
                     qPrintable(error.Message()));
        }
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(FileBytes(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("d.Maplewick")});
        QCOMPARE(FolderEntries(folder), QStringList{QStringLiteral("inside.txt")});
    }
};

QTEST_APPLESS_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
