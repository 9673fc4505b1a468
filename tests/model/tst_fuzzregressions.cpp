// Inputs the fuzzers found, minimised, each checked against the property it
// broke, and large inputs beyond the fuzzers' reach. The properties: reading
// over a pipe (no size to bound lengths by) gives the same result and the same
// partly read diary as reading over a buffer, and a diary that reads
// successfully survives a write and a read.

#include "DiaryReader.h"
#include "DiaryWriter.h"
#include "FileBuilder.h"
#include "UnitDiary.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace maplewick;

namespace {

// Bytes that come like from a pipe: no size, no seeking.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(const QByteArray &aBytes) : fBytes(aBytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return fBytes.size() - fPos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *aData, qint64 aMax) override {
        const qint64 count = std::min(aMax, fBytes.size() - fPos);
        std::memcpy(aData, fBytes.constData() + fPos, static_cast<size_t>(count));
        fPos += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray fBytes;
    qint64 fPos = 0;
};

template <class Diary> bool readOverBuffer(const QByteArray &aBytes, Diary &aDiary) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDiary(buffer, aDiary);
}

template <class Diary> QByteArray written(const Diary &aDiary) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, aDiary);
    return buffer.data();
}

template <class Diary> void checkProperties(const QByteArray &aBytes) {
    Diary fromBuffer;
    const bool ok = readOverBuffer(aBytes, fromBuffer);
    Diary fromPipe;
    PipeDevice pipe(aBytes);
    QCOMPARE(ReadDiary(pipe, fromPipe), ok);
    QCOMPARE(fromPipe.fCopyright, fromBuffer.fCopyright);
    QCOMPARE(written(fromPipe), written(fromBuffer));
    if (ok) {
        Diary again;
        QVERIFY(readOverBuffer(written(fromBuffer), again));
        QCOMPARE(written(again), written(fromBuffer));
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
    }

    // Paths the fuzzers cannot reach with their small inputs: texts larger
    // than the read buffer and, over a pipe, than the reader's chunk size.
    void largeInputs_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString longText(1'200'000, QChar(u'\x4e2d'));
        QTest::newRow("long notice") << FileBuilder().i32(10).str(longText).i64(0).bytes;
        FileBuilder cut;
        cut.i32(10).str(longText);
        QTest::newRow("long notice cut short") << cut.bytes.chopped(1000);
        QTest::newRow("2 GB announced")
            << FileBuilder().i32(10).varint(0x7ffffffe).append(QByteArray(3'000'000, 'x')).bytes;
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
