#include "model/DayFields.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "model/UnitDiary.h"
#include "tests/model/FileBuilder.h"
#include "tests/support/DiaryBytes.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace maplewick;

namespace {

using test::ReadFromBytes;
using test::TFailDevice;
using test::TFileBuilder;
using test::WriteToBytes;

// Day record of the given version built straight from the layout. Every
// field gets a value derived from its position so misplaced fields show.
QByteArray dayRecord(int v, double date) {
    TFileBuilder b;
    b.F64(date);
    if (v < 10)
        b.Str("old tasks");
    b.Str("else").Str("breakfast").Str("lunch");
    if (v >= 8)
        b.Str("brunch");
    if (v >= 7)
        b.Str("tee");
    b.Str("dinner");
    for (int group = 0; group < 3; ++group) {
        const double base = 10.0 * (group + 1);
        b.F64(base + 1).F64(base + 2);
        if (v >= 2)
            b.Boolean(group == 1);
        b.F64(base + 3).F64(base + 4).F64(base + 5);
        if (v >= 2)
            b.F64(base + 6);
        b.F64(base + 7);
    }
    b.Str("health");
    if (v >= 3) {
        b.I32(55);
        if (v >= 5)
            b.Str("Full Moon");
        b.F64(1013.5).I32(21).I32(17).I32(12).I32(-3).I32(6).Str("North").I32(25);
    }
    b.Str("weather").Str("thoughts");
    if (v >= 4)
        b.I32(3).Append(QByteArray("\xff\xd8\x01", 3));
    if (v >= 10) {
        b.I64(4).I64(1);
        b.I64(4).F64(1.0 / 3).F64(0.375).Str("Walk").Str("park");
    }
    if (v >= 6) {
        if (v >= 9)
            b.I64(2);
        else
            b.I32(2);
        b.I64(1).I64(2).F64(0.5).F64(0.55).Str("Call").Str("hello");
    }
    if (v >= 9)
        b.I64(1).I64(1).I64(1).F64(0.6).F64(0.65).Str("Shop").Str("milk").F64(3.25);
    return b.fBytes;
}

QByteArray fileOfVersion(int storedVersion, int layoutVersion, const QList<double> &dates) {
    TFileBuilder b;
    b.I32(storedVersion).Str("notice");
    if (layoutVersion >= 6)
        b.I64(dates.size());
    else
        b.I32(dates.size());
    for (double d : dates)
        b.Append(dayRecord(layoutVersion, d));
    return b.fBytes;
}

// The value type of a member pointer.
template <class Owner, class Value> Value valueOf(Value Owner::*);

QByteArray hex(const char *text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray workedExampleBytes() {
    QByteArray bytes =
        hex("0a000000 06610062006300 0100000000000000 00000000a081e640 00 06540065006100 00000000");
    bytes.append(171, '\0');
    bytes.append(hex("00 00000000 00 0000000000000000"));
    bytes.append(20, '\0');
    bytes.append(hex("00 00000000 00 00 00000000 0100000000000000 0100000000000000 0100000000000000"
                     "555555555555d53f 000000000000d83f 0857006100 6c006b00 00"));
    bytes.append(32, '\0');
    return bytes;
}

} // namespace

class TestDiaryFile : public QObject {
    Q_OBJECT
private slots:
    void workedExample() {
        TDiary diary;
        diary.fCopyright = "abc";
        TDay &day = diary.GetDay(46093.0);
        day.fBreakfast = "Tea";
        TTask &task = AddTask(day);
        task.fTask = "Walk";
        task.fFromTime = 1.0 / 3;
        task.fToTime = 0.375;

        const QByteArray expected = workedExampleBytes();
        QCOMPARE(expected.size(), 337);
        QCOMPARE(WriteToBytes(diary).toHex(' '), expected.toHex(' '));

        TDiary read;
        QVERIFY(ReadFromBytes(expected, read));
        QCOMPARE(read.fCopyright, QString("abc"));
        QCOMPARE(read.fDB.size(), size_t(1));
        QCOMPARE(read.fDB[0]->fBreakfast, QString("Tea"));
        QCOMPARE(read.fDB[0]->fTasks.size(), size_t(1));
        QCOMPARE(read.fDB[0]->fTasks[0]->fTask, QString("Walk"));
        QCOMPARE(read.fDB[0]->fTasks[0]->fToTime, 0.375);
    }

    void emptyDaySizes() {
        TDiary diary;
        diary.fCopyright.clear();
        diary.GetDay(46093.0);
        // header: version 4 + empty notice 1 + Int64 count 8
        QCOMPARE(WriteToBytes(diary).size(), 13 + 278);

        classic::TDiary classicDiary;
        classicDiary.fCopyright.clear();
        classicDiary.GetDay(46093.0);
        QCOMPARE(WriteToBytes(classicDiary).size(), 9 + 187);

        // An empty version-1 day is 160 bytes and reads back.
        TFileBuilder v1;
        v1.I32(1).Str("").I32(1).F64(46093.0);
        for (int i = 0; i < 5; ++i)
            v1.Str("");
        for (int i = 0; i < 18; ++i)
            v1.F64(0);
        v1.Str("").Str("").Str("");
        QCOMPARE(v1.fBytes.size(), 9 + 160);
        TDiary read;
        QVERIFY(ReadFromBytes(v1.fBytes, read));
        QCOMPARE(read.fDB.size(), size_t(1));
    }

    void stringPrefix_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("empty") << 0 << hex("00");
        QTest::newRow("three") << 3 << hex("06");
        QTest::newRow("63") << 63 << hex("7e");
        QTest::newRow("64") << 64 << hex("8001");
        QTest::newRow("8192") << 8192 << hex("808001");
    }
    void stringPrefix() {
        QFETCH(int, units);
        QFETCH(QByteArray, prefix);
        TDiary diary;
        diary.fCopyright = QString(units, QChar('x'));
        const QByteArray bytes = WriteToBytes(diary);
        QCOMPARE(bytes.mid(4, prefix.size()).toHex(), prefix.toHex());
        QCOMPARE(bytes.size(), 4 + prefix.size() + 2 * units + 8);
    }

    void everyVersion_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("layout");
        for (int v = 1; v <= 10; ++v)
            QTest::newRow(qPrintable(QString("v%1").arg(v))) << v << v;
        QTest::newRow("v0 as v1") << 0 << 1;
        QTest::newRow("negative as v1") << -7 << 1;
    }
    void everyVersion() {
        QFETCH(int, stored);
        QFETCH(int, layout);
        const int v = layout;
        TDiary diary;
        QVERIFY(ReadFromBytes(fileOfVersion(stored, v, {46093.5, 46000.0}), diary));
        QCOMPARE(diary.fVersion, 10);
        QCOMPARE(diary.fCopyright, QString("notice"));
        QCOMPARE(diary.fDB.size(), size_t(2));
        // file order is kept
        QCOMPARE(diary.fDB[0]->fDate, 46093.5);
        QCOMPARE(diary.fDB[1]->fDate, 46000.0);

        const TDay &day = *diary.fDB[0];
        QCOMPARE(day.fWhatHappenedAdditionalyToTheTasks, QString("else"));
        QCOMPARE(day.fBrunch, v >= 8 ? QString("brunch") : QString());
        QCOMPARE(day.fTeeCoffeeTime, v >= 7 ? QString("tee") : QString());
        QCOMPARE(day.fDinner, QString("dinner"));
        QCOMPARE(day.fTemperatureAtMorning, 11.0);
        QCOMPARE(day.fPulseAtLunch, 22.0);
        QCOMPARE(day.fHeartArrhythmiaSymbolAppearsAtLunch, v >= 2);
        QCOMPARE(day.fHeartArrhythmiaSymbolAppearsAtMorning, false);
        QCOMPARE(day.fBloodPressureSysAtEvening, 33.0);
        QCOMPARE(day.fGlucoseLevelAtEvening, v >= 2 ? 36.0 : 0.0);
        QCOMPARE(day.fWeightAtEvening, 37.0);
        QCOMPARE(day.fHealthCondition, QString("health"));
        QCOMPARE(day.fWeatherHumidity, v >= 3 ? 55 : 0);
        QCOMPARE(day.fWeatherMoonPhase, v >= 5 ? QString("Full Moon") : QString());
        QCOMPARE(day.fWeatherPressure, v >= 3 ? 1013.5 : 0.0);
        QCOMPARE(day.fWeatherTemperatureOvernight, v >= 3 ? -3 : 0);
        QCOMPARE(day.fWeatherWindDirection, v >= 3 ? QString("North") : QString());
        QCOMPARE(day.fWeatherWindSpeed, v >= 3 ? 25 : 0);
        QCOMPARE(day.fWeather, QString("weather"));
        QCOMPARE(day.fThoughts, QString("thoughts"));
        QCOMPARE(day.fPicture, v >= 4 ? QByteArray("\xff\xd8\x01", 3) : QByteArray());

        QCOMPARE(day.fTasks.size(), size_t(1));
        const TTask &task = *day.fTasks[0];
        if (v < 10) {
            QCOMPARE(task.fTask, QString("Imported Task"));
            QCOMPARE(task.fID, qint64(1));
            QCOMPARE(task.fFromTime, 0.0);
            QCOMPARE(task.fToTime, 86399.0 / 86400.0);
            QCOMPARE(task.fNotes, QString("old tasks"));
            QCOMPARE(day.fLastTaskID, qint64(1));
        } else {
            QCOMPARE(task.fTask, QString("Walk"));
            QCOMPARE(task.fID, qint64(4));
            QCOMPARE(day.fLastTaskID, qint64(4));
        }
        QCOMPARE(day.fConversations.size(), size_t(v >= 6 ? 1 : 0));
        QCOMPARE(day.fLastConversationID, qint64(v >= 6 ? 2 : 0));
        QCOMPARE(day.fShoppings.size(), size_t(v >= 9 ? 1 : 0));
        if (v >= 9)
            QCOMPARE(day.fShoppings[0]->fTotalPurchaseAmount, 3.25);

        // Written as version 10 and read again: nothing lost.
        const QByteArray rewritten = WriteToBytes(diary);
        QCOMPARE(rewritten.left(4), hex("0a000000"));
        TDiary again;
        QVERIFY(ReadFromBytes(rewritten, again));
        QCOMPARE(WriteToBytes(again), rewritten);
    }

    void classicVersions_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("layout");
        QTest::newRow("v1") << 1 << 1;
        QTest::newRow("v2") << 2 << 2;
        QTest::newRow("v0 as v1") << 0 << 1;
    }
    void classicVersions() {
        QFETCH(int, stored);
        QFETCH(int, layout);
        // The classic record is the version-1/2 record with an Int32 count.
        TFileBuilder b;
        b.I32(stored).Str("notice").I32(1).Append(dayRecord(layout, 46093.0));
        classic::TDiary diary;
        QVERIFY(ReadFromBytes(b.fBytes, diary));
        QCOMPARE(diary.fVersion, 2);
        const classic::TDay &day = *diary.fDB[0];
        QCOMPARE(day.fTasks, QString("old tasks"));
        QCOMPARE(day.fTemperatureAtMorningAtLunch, 21.0);
        QCOMPARE(day.fGlucoseLevelAtLunch, layout >= 2 ? 26.0 : 0.0);
        QCOMPARE(day.fThoughts, QString("thoughts"));

        const QByteArray written = WriteToBytes(diary);
        QCOMPARE(written.size(), 4 + 13 + 4 + int(dayRecord(2, 0).size()));
        if (stored == 2)
            QCOMPARE(written.toHex(), b.fBytes.toHex());
        classic::TDiary again;
        QVERIFY(ReadFromBytes(written, again));
        QCOMPARE(WriteToBytes(again), written);
    }

    // A newer program's file is refused before its notice text: nothing of it
    // is read (its layout is unknown), and the caller can tell why.
    void newerVersionsAreRefused_data() {
        QTest::addColumn<bool>("classicReader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stored");
        QTest::newRow("Maplewick, v11 in the v10 layout") << false << fileOfVersion(11, 10, {46093.0}) << 11;
        QTest::newRow("Maplewick, last plausible version")
            << false << fileOfVersion(999, 10, {46093.0}) << 999;
        QTest::newRow("Classic, v3") << true << fileOfVersion(3, 3, {46093.0}) << 3;
        QTest::newRow("Classic, a Maplewick v10 file") << true << fileOfVersion(10, 10, {46093.0}) << 10;
    }
    void newerVersionsAreRefused() {
        QFETCH(bool, classicReader);
        QFETCH(QByteArray, bytes);
        QFETCH(int, stored);
        const auto check = [&](auto &aDiary, bool aSequential) {
            const QString notice = aDiary.fCopyright;
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            test::TPipeDevice pipe(bytes);
            QString error;
            QIODevice &device = aSequential ? static_cast<QIODevice &>(pipe) : buffer;
            QVERIFY(!ReadDiary(device, aDiary, &error));
            QVERIFY(RefusedAsNewer(aDiary));
            QCOMPARE(aDiary.fVersion, stored);
            QVERIFY(aDiary.fDB.empty());
            QCOMPARE(aDiary.fCopyright, notice);
            QVERIFY2(error.contains(QStringLiteral("newer Maplewick (file version %1;").arg(stored)),
                     qPrintable(error));
        };
        for (bool sequential : {false, true}) {
            if (classicReader) {
                classic::TDiary diary;
                check(diary, sequential);
            } else {
                TDiary diary;
                check(diary, sequential);
            }
        }
    }

    // A file whose first four bytes are no version a Maplewick will reach (a
    // text, another program's file) is no diary: refused unread, and never
    // told it was written by a newer Maplewick. An encrypted diary is named
    // for what it is, by both programs.
    void foreignFilesAreNotNewer_data() {
        QTest::addColumn<bool>("classicReader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("encrypted");
        const QByteArray text("list of things to do\n");
        QTest::newRow("text") << false << text << false;
        QTest::newRow("text, Classic") << true << text << false;
        QTest::newRow("version 1000") << false << fileOfVersion(1000, 10, {46093.0}) << false;
        QTest::newRow("largest version")
            << false << fileOfVersion(std::numeric_limits<qint32>::max(), 10, {46093.0}) << false;
        const QByteArray encrypted = QByteArray("\x8DMWENC\r\n", 8) + QByteArray(300, '\x5a');
        QTest::newRow("encrypted diary") << false << encrypted << true;
        QTest::newRow("encrypted diary, Classic") << true << encrypted << true;
    }
    void foreignFilesAreNotNewer() {
        QFETCH(bool, classicReader);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, encrypted);
        const auto check = [&](auto &aDiary) {
            const QString notice = aDiary.fCopyright;
            QString error;
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(!ReadDiary(buffer, aDiary, &error));
            QVERIFY(!RefusedAsNewer(aDiary));
            QVERIFY(RefusedUnread(aDiary));
            QCOMPARE(RefusedAsEncrypted(aDiary), encrypted);
            QVERIFY(aDiary.fDB.empty());
            QCOMPARE(aDiary.fCopyright, notice);
            if (encrypted)
                QCOMPARE(error, kEncryptedDiaryReason);
            else
                QVERIFY2(error.contains(QStringLiteral("not a Maplewick diary")), qPrintable(error));
        };
        if (classicReader) {
            classic::TDiary diary;
            check(diary);
        } else {
            TDiary diary;
            check(diary);
        }
    }

    // What a program reads itself is never taken for a newer file, damaged
    // or not.
    void ownVersionsAreNotRefusedAsNewer() {
        const QByteArray v10 = fileOfVersion(10, 10, {46093.0});
        TDiary cut;
        QVERIFY(!ReadFromBytes(v10.left(v10.size() - 5), cut));
        QVERIFY(!RefusedAsNewer(cut));
        TDiary whole;
        QVERIFY(ReadFromBytes(v10, whole));
        QVERIFY(!RefusedAsNewer(whole));
        const QByteArray v2 = fileOfVersion(2, 2, {46093.0});
        classic::TDiary classicCut;
        QVERIFY(!ReadFromBytes(v2.left(v2.size() - 5), classicCut));
        QVERIFY(!classic::RefusedAsNewer(classicCut));
        TDiary missing;
        QVERIFY(!ReadDiaryFile(QStringLiteral("/nonexistent/d.Maplewick"), missing));
        QVERIFY(!RefusedAsNewer(missing));
    }

    void conversationCounterWidth() {
        // Versions 6 to 8 store a 4-byte last conversation ID, 9 and 10 eight bytes.
        for (int v : {6, 8, 9}) {
            const QByteArray bytes = fileOfVersion(v, v, {46093.0});
            TDiary diary;
            QVERIFY2(ReadFromBytes(bytes, diary), qPrintable(QString::number(v)));
            QCOMPARE(diary.fDB[0]->fConversations[0]->fTitle, QString("Call"));
        }
    }

    void truncatedAnywhereFailsCleanly() {
        const QByteArray full = fileOfVersion(10, 10, {46093.0, 46094.0});
        TDiary complete;
        QVERIFY(ReadFromBytes(full, complete));
        for (int cut = 0; cut < full.size(); ++cut) {
            TDiary diary;
            QVERIFY2(!ReadFromBytes(full.left(cut), diary), qPrintable(QString::number(cut)));
            QVERIFY(diary.fDB.size() <= 2);
        }
        // The second day is cut: the first stays with all its entries.
        TDiary partial;
        QVERIFY(!ReadFromBytes(full.left(full.size() - 10), partial));
        QCOMPARE(partial.fDB.size(), size_t(2));
        QCOMPARE(partial.fDB[0]->fShoppings.size(), size_t(1));
        QCOMPARE(partial.fVersion, 10);
    }

    void shortPictureAtEnd() {
        // Versions 4 and 5 end with the picture: a short one is kept.
        for (int v : {4, 5}) {
            QByteArray bytes = fileOfVersion(v, v, {46093.0});
            bytes.chop(1);
            TDiary diary;
            QVERIFY(ReadFromBytes(bytes, diary));
            QCOMPARE(diary.fDB[0]->fPicture, QByteArray("\xff\xd8", 2));
        }
        // Later fields after a short picture fail.
        QByteArray v6 = fileOfVersion(6, 6, {46093.0});
        TDiary diary;
        QVERIFY(!ReadFromBytes(v6.left(v6.size() - 40), diary));
    }

    void badInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        const auto header10 = [] { return TFileBuilder().I32(10).Str("n"); };
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("day count 2^62") << header10().I64(qint64(1) << 62).F64(1).fBytes;
        QTest::newRow("string length 2^31-1") << TFileBuilder().I32(10).Varint(0x7fffffff).fBytes;
        QTest::newRow("negative string length") << TFileBuilder().I32(10).Append(hex("ffffffff0f")).fBytes;
        QTest::newRow("fifth prefix byte continues")
            << TFileBuilder().I32(10).Append(hex("8080808080")).Append(QByteArray(50, 'a')).fBytes;
        QByteArray hugePicture = fileOfVersion(10, 10, {46093.0});
        // picture length sits right after the thoughts string of the v10 record
        const int pictureAt = hugePicture.indexOf(QByteArray("\x03\x00\x00\x00\xff\xd8", 6));
        QVERIFY(pictureAt > 0);
        QTest::newRow("picture length 2^31-1 in v10") << hugePicture.replace(pictureAt, 4, hex("ffffff7f"));
        QByteArray negativePicture = fileOfVersion(4, 4, {46093.0});
        const int at4 = negativePicture.indexOf(QByteArray("\x03\x00\x00\x00\xff\xd8", 6));
        QTest::newRow("negative picture length") << negativePicture.replace(at4, 4, hex("ffffffff"));
        QByteArray manyTasks = dayRecord(10, 1);
        // the task block: last ID 4, then the count
        const int countAt = manyTasks.indexOf(hex("0400000000000000 0100000000000000")) + 8;
        manyTasks.replace(countAt, 8, hex("0000000000000040"));
        QTest::newRow("task count 2^62") << header10().I64(1).Append(manyTasks).fBytes;
    }
    void badInput() {
        QFETCH(QByteArray, bytes);
        TDiary diary;
        QVERIFY(!ReadFromBytes(bytes, diary));
    }

    // The day and entry lists get room for the counts the file gives, but
    // never for more than the bytes left could hold: a file of N empty days
    // (the smallest records there are) that claims N + 100 gets room for N.
    void countsReserveNoMoreThanTheBytesAllow_data() {
        QTest::addColumn<bool>("classicReader");
        QTest::addColumn<int>("version");
        for (int v = 1; v <= 10; ++v)
            QTest::newRow(qPrintable(QString("v%1").arg(v))) << false << v;
        QTest::newRow("classic v1") << true << 1;
        QTest::newRow("classic v2") << true << 2;
    }
    void countsReserveNoMoreThanTheBytesAllow() {
        QFETCH(bool, classicReader);
        QFETCH(int, version);
        constexpr int kDays = 300;
        // An empty day of the version: the first bytes of an empty v10 day
        // with the fields the version lacks left out.
        TFileBuilder day;
        day.F64(46093.0);
        if (!classicReader && version < 10)
            day.Str(""); // the old task text
        const auto fields = [&](auto aRows) {
            for (const auto &row : aRows) {
                if (version < row.firstVersion || version > row.lastVersion)
                    continue;
                std::visit(
                    [&](auto member) {
                        using Value = decltype(valueOf(member));
                        if constexpr (std::is_same_v<Value, QString>)
                            day.Str("");
                        else if constexpr (std::is_same_v<Value, bool>)
                            day.Boolean(false);
                        else if constexpr (std::is_same_v<Value, double>)
                            day.F64(0);
                        else
                            day.I32(0);
                    },
                    row.member);
            }
        };
        if (classicReader) {
            fields(ClassicDayFields());
        } else {
            fields(DayFields());
            if (version >= 4)
                day.I32(0);
            if (version >= 10)
                day.I64(0).I64(0);
            if (version >= 6)
                (version >= 9 ? day.I64(0) : day.I32(0)).I64(0);
            if (version >= 9)
                day.I64(0).I64(0);
        }
        for (int claimed : {kDays, kDays + 100}) {
            TFileBuilder file;
            file.I32(version).Str("n");
            if (!classicReader && version >= 6)
                file.I64(claimed);
            else
                file.I32(claimed);
            for (int i = 0; i < kDays; ++i)
                file.Append(day.fBytes);
            const auto check = [&](auto &aDiary) {
                QCOMPARE(ReadFromBytes(file.fBytes, aDiary), claimed == kDays);
                QCOMPARE(aDiary.fDB.size(), size_t(kDays));
                QCOMPARE(aDiary.fDB.capacity(), size_t(kDays));
            };
            if (classicReader) {
                classic::TDiary diary;
                check(diary);
            } else {
                TDiary diary;
                check(diary);
            }
        }
    }

    void entryCountsReserveNoMoreThanTheBytesAllow() {
        constexpr int kTasks = 200;
        for (int claimed : {kTasks, kTasks + 50}) {
            TDiary diary;
            TDay &day = diary.GetDay(46093.0);
            for (int i = 0; i < kTasks; ++i) {
                TTask &task = AddTask(day);
                task.fTask.clear();
            }
            QByteArray bytes = WriteToBytes(diary);
            // The task count sits after the last task ID (kTasks) in the only day.
            TFileBuilder block;
            block.I64(kTasks).I64(kTasks);
            const qsizetype at = bytes.indexOf(block.fBytes);
            QVERIFY(at > 0);
            bytes.replace(at + 8, 8, TFileBuilder().I64(claimed).fBytes);
            // Leave out the last day's conversation and shopping blocks, so
            // the tasks are the smallest records there are up to the end.
            bytes.chop(32);
            TDiary read;
            QVERIFY(!ReadFromBytes(bytes, read));
            QCOMPARE(read.fDB[0]->fTasks.size(), size_t(kTasks));
            QCOMPARE(read.fDB[0]->fTasks.capacity(), size_t(kTasks));
        }
    }

    void oddByteCountKeepsCompleteUnits() {
        const QByteArray bytes =
            TFileBuilder().I32(10).Varint(7).Append(QByteArray("a\0b\0c\0d", 7)).I64(0).fBytes;
        TDiary diary;
        QVERIFY(ReadFromBytes(bytes, diary));
        QCOMPARE(diary.fCopyright, QString("abc"));
    }

    void duplicateDatesAreKept() {
        TDiary diary;
        QVERIFY(ReadFromBytes(fileOfVersion(10, 10, {46093.0, 46093.5}), diary));
        QCOMPARE(diary.fDB.size(), size_t(2));
        QCOMPARE(&diary.GetDay(46093.2), diary.fDB[0].get());
    }

    void writeFailureReachesCaller() {
        TDiary diary;
        TDay &day = diary.GetDay(46093.0);
        day.fPicture = QByteArray(100000, 'p');
        AddTask(day).fNotes = "n";
        const qint64 size = WriteToBytes(diary).size();
        for (qint64 limit : {qint64(0), qint64(3), qint64(50), size / 2, size - 1}) {
            TFailDevice device(limit);
            QVERIFY_THROWS_EXCEPTION(TFileError, WriteDiary(device, diary));
        }
    }

    void fileWriteKeepsOldFileOnFailure() {
        QTemporaryDir dir;
        const QString name = dir.filePath("d.Maplewick");
        TDiary diary;
        diary.GetDay(46093.0).fThoughts = "first";
        WriteDiaryFile(name, diary);
        TDiary read;
        QVERIFY(ReadDiaryFile(name, read));
        QCOMPARE(read.fDB[0]->fThoughts, QString("first"));

        // A path whose folder is missing, and a path that is a folder.
        QVERIFY_THROWS_EXCEPTION(TFileError, WriteDiaryFile(dir.filePath("missing/d.Maplewick"), diary));
        QVERIFY(QDir().mkdir(dir.filePath("folder")));
        QVERIFY_THROWS_EXCEPTION(TFileError, WriteDiaryFile(dir.filePath("folder"), diary));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());

        TDiary missing;
        QVERIFY(!ReadDiaryFile(dir.filePath("nothing.Maplewick"), missing));
    }
};

QTEST_APPLESS_MAIN(TestDiaryFile)
#include "tst_diaryfile.moc"
