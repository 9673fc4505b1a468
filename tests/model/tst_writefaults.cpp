// A failing write never costs what was saved before: the diary writers over a
// device that fails after N bytes and over a real file whose size is capped
// at N bytes, for every N over small diaries, and saves to places that cannot
// take a file.

#include "model/ByteSink.h"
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

    // A String's length is read back as a signed 32-bit number: a longer text
    // must stop the writer, not wrap into a short length.
    void stringLengthNeverWraps_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QByteArray>("prefix"); // empty: refused
        QTest::newRow("empty") << qint64(0) << QByteArray::fromHex("00");
        QTest::newRow("64 code units") << qint64(128) << QByteArray::fromHex("8001");
        QTest::newRow("the most a text holds") << kMaxTextUnits * 2 << QByteArray::fromHex("feffffff07");
        QTest::newRow("the most the reader takes") << kMaxStringBytes << QByteArray::fromHex("ffffffff07");
        QTest::newRow("2^31: negative when read") << (qint64(1) << 31) << QByteArray();
        QTest::newRow("2^32: 0 in 32 bits") << (qint64(1) << 32) << QByteArray();
        QTest::newRow("2^32 + 6: 6 in 32 bits") << (qint64(1) << 32) + 6 << QByteArray();
        QTest::newRow("negative") << qint64(-2) << QByteArray();
    }
    void stringLengthNeverWraps() {
        QFETCH(qint64, bytes);
        QFETCH(QByteArray, prefix);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TByteSink sink(buffer);
        if (prefix.isEmpty())
            QVERIFY_THROWS_EXCEPTION(TFileError, sink.WriteLength(bytes));
        else
            sink.WriteLength(bytes);
        sink.Flush();
        QCOMPARE(buffer.data(), prefix);
    }

    // Every text and picture of a diary is checked against what its length
    // field can hold before the writers write a byte; the place is named.
    void oversizedFieldIsNamed_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("place"); // empty: everything fits
        QTest::newRow("everything fits") << ""
                                         << "";
        QTest::newRow("notice text") << "copyright"
                                     << "fCopyright";
        QTest::newRow("a day's text") << "thoughts"
                                      << "fDB[1].fThoughts";
        QTest::newRow("the health condition") << "health"
                                              << "fDB[1].fHealthCondition";
        QTest::newRow("a task's title") << "task"
                                        << "fDB[1].fTasks[1].fTask";
        QTest::newRow("a conversation's text") << "conversation"
                                               << "fDB[1].fConversations[0].fConversation";
        QTest::newRow("a shopping list") << "shopping"
                                         << "fDB[1].fShoppings[0].fShoppingList";
    }
    void oversizedFieldIsNamed() {
        QFETCH(QString, which);
        QFETCH(QString, place);
        constexpr qsizetype kLimit = 64; // above every default text
        const QString tooLong(kLimit + 1, QLatin1Char('x'));
        const QString fits(kLimit, QLatin1Char('x'));
        TDiary diary;
        diary.fCopyright = which == QLatin1String("copyright") ? tooLong : fits;
        fill(diary, fits);
        TDay &day = diary.GetDay(46094.0);
        day.fThoughts = which == QLatin1String("thoughts") ? tooLong : fits;
        day.fHealthCondition = which == QLatin1String("health") ? tooLong : fits;
        AddTask(day).fTask = fits;
        AddTask(day).fTask = which == QLatin1String("task") ? tooLong : fits;
        AddConversation(day).fConversation = which == QLatin1String("conversation") ? tooLong : fits;
        AddShopping(day).fShoppingList = which == QLatin1String("shopping") ? tooLong : fits;

        const auto found = FindOversizedField(diary, kLimit);
        QCOMPARE(found.has_value(), !place.isEmpty());
        if (found) {
            QCOMPARE(found->place, place);
            QCOMPARE(found->size, kLimit + 1);
            QCOMPARE(found->Message(kLimit),
                     place + QStringLiteral(": a text of 65 UTF-16 code units is too long for a diary file "
                                            "(at most 64)"));
        }
        // With the file's own limit, the same diary is written.
        QVERIFY(!FindOversizedField(diary));
    }

    void oversizedClassicField() {
        classic::TDiary diary;
        diary.fCopyright = QStringLiteral("notice");
        fill(diary, QStringLiteral("fits"));
        diary.GetDay(46094.0).fTasks = QStringLiteral("too long");
        QCOMPARE(classic::FindOversizedField(diary, 7).value_or(TOversizedField{}).place,
                 QStringLiteral("fDB[1].fTasks"));
        QVERIFY(!classic::FindOversizedField(diary, 8));
    }
};

QTEST_APPLESS_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
