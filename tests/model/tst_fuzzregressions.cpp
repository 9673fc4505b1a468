// Inputs the fuzzers found, minimised, each checked against the property it
// broke, and large inputs beyond the fuzzers' reach. The properties: reading
// over a pipe (no size to bound lengths by) gives the same result and the same
// partly read diary as reading over a buffer, and a diary that reads
// successfully survives a write and a read.

#include "model/UnitDiary.h"
#include "tests/model/FileBuilder.h"
#include "tests/support/DiaryBytes.h"

#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

template <class Diary> void checkProperties(const QByteArray &aBytes) {
    Diary fromBuffer;
    const bool ok = ReadFromBytes(aBytes, fromBuffer);
    Diary fromPipe;
    QCOMPARE(ReadFromBytes(aBytes, fromPipe, true), ok);
    QCOMPARE(fromPipe.fCopyright, fromBuffer.fCopyright);
    QCOMPARE(WriteToBytes(fromPipe), WriteToBytes(fromBuffer));
    if (ok) {
        Diary again;
        QVERIFY(ReadFromBytes(WriteToBytes(fromBuffer), again));
        QCOMPARE(WriteToBytes(again), WriteToBytes(fromBuffer));
    }
}

} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void diaryReader_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A notice text announcing more bytes than follow: over a pipe the
        // failed read left the text sized but uninitialised.
        QTest::newRow("string cut short") << QByteArray::fromHex("00000a000a");
        // The same inside a day: the field keeps its empty value.
        QTest::newRow("day text cut short") << QByteArray::fromHex("020000000001000000"
                                                                   "00000000a081e640"
                                                                   "6400610062");
        // A one-byte text (no complete code unit) whose byte is missing:
        // over a pipe the notice was emptied before the read failed.
        QTest::newRow("odd byte missing") << QByteArray::fromHex("040000aa01");
    }

    // Paths the fuzzers cannot reach with their small inputs: texts larger
    // than the read buffer and, over a pipe, than the reader's chunk size.
    void largeInputs_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString longText(1'200'000, QChar(u'\x4e2d'));
        QTest::newRow("long notice") << TFileBuilder().I32(10).Str(longText).I64(0).fBytes;
        TFileBuilder cut;
        cut.I32(10).Str(longText);
        QTest::newRow("long notice cut short") << cut.fBytes.chopped(1000);
        QTest::newRow("2 GB announced")
            << TFileBuilder().I32(10).Varint(0x7ffffffe).Append(QByteArray(3'000'000, 'x')).fBytes;
    }

    void largeInputs() {
        QFETCH(QByteArray, bytes);
        checkProperties<TDiary>(bytes);
        checkProperties<classic::TDiary>(bytes);
    }

    void diaryReader() {
        QFETCH(QByteArray, bytes);
        checkProperties<TDiary>(bytes);
        checkProperties<classic::TDiary>(bytes);
    }
};

QTEST_APPLESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
