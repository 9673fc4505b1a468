#include "utils/mwByteUtils.h"

#include <QByteArray>
#include <QTest>

using namespace maplewick;

namespace {

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

QByteArray pattern(qsizetype aSize) {
    QByteArray bytes(aSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < aSize; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// A copy in its own memory, so the comparison has to look at the bytes.
QByteArray separateCopy(const QByteArray &aBytes) {
    return QByteArray(aBytes.constData(), aBytes.size());
}

QByteArray withLastByteChanged(QByteArray aBytes) {
    aBytes[aBytes.size() - 1] = static_cast<char>(aBytes.back() ^ 1);
    return aBytes;
}

} // namespace

class TestByteUtils : public QObject {
    Q_OBJECT

private slots:
    void separateArrays_data();
    void separateArrays();
    void viewsOfOneBuffer();
};

void TestByteUtils::separateArrays_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("same");

    const QByteArray big = pattern(kTenMegabytes);
    QTest::newRow("both empty") << QByteArray() << QByteArray("") << true;
    QTest::newRow("empty and one byte") << QByteArray() << QByteArray("x") << false;
    QTest::newRow("one byte equal") << QByteArray("x") << QByteArray("x") << true;
    QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcd") << false;
    QTest::newRow("first byte differs") << QByteArray("abc") << QByteArray("xbc") << false;
    QTest::newRow("last byte differs") << QByteArray("abc") << QByteArray("abd") << false;
    QTest::newRow("differs after a zero byte") << QByteArray("a\0b", 3) << QByteArray("a\0c", 3) << false;
    QTest::newRow("10 MB identical") << big << separateCopy(big) << true;
    QTest::newRow("10 MB, last byte differs") << big << withLastByteChanged(big) << false;
}

void TestByteUtils::separateArrays() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, same);

    if (!first.isEmpty() && !second.isEmpty())
        QVERIFY(first.constData() != second.constData());
    QCOMPARE(TMWByteUtils::SameByteArray(first, second), same);
    QCOMPARE(TMWByteUtils::SameByteArray(second, first), same);
}

void TestByteUtils::viewsOfOneBuffer() {
    const QByteArray picture = pattern(kTenMegabytes);
    const QByteArray shared = picture; // implicitly shared: the same memory
    QCOMPARE(shared.constData(), picture.constData());
    QVERIFY(TMWByteUtils::SameByteArray(picture, shared));

    // Same start but different lengths, or same length but shifted starts, are different views.
    const QByteArrayView whole(picture);
    QVERIFY(!TMWByteUtils::SameByteArray(whole, whole.first(whole.size() - 1)));
    QVERIFY(!TMWByteUtils::SameByteArray(whole.sliced(0, 100), whole.sliced(1, 100)));

    const QByteArray repeated(64, 'a');
    QVERIFY(TMWByteUtils::SameByteArray(QByteArrayView(repeated).sliced(0, 32),
                                        QByteArrayView(repeated).sliced(1, 32)));
}

QTEST_GUILESS_MAIN(TestByteUtils)
#include "tst_mwByteUtils.moc"
