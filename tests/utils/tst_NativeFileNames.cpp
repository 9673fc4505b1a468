// File names as bytes: every name comes back byte for byte, and a name
// that is not valid UTF-8 is told apart from one Qt can open.

#include "utils/NativeFileNames.h"

#include <QFile>
#include <QTest>

using namespace maplewick;

class TestNativeFileNames : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("qtName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/home/a/Diary.Maplewick") << true << "/home/a/Diary.Maplewick";
        QTest::newRow("UTF-8") << QByteArray("D\xC3\xBC \xF0\x9F\x98\x80") << true << "D\u00FC \U0001F600";
        QTest::newRow("a U+FFFD of its own") << QByteArray("a\xEF\xBF\xBD") << true << "a\uFFFD";
        QTest::newRow("a Latin-1 byte") << QByteArray("Out\xFC.Maplewick") << false << "Out\uFFFD.Maplewick";
        QTest::newRow("a Latin-1 byte beside UTF-8")
            << QByteArray("\xC3\xBC\xFC\xC3\xBC") << false << "\u00FC\uFFFD\u00FC";
        QTest::newRow("a sequence cut short") << QByteArray("a\xE2\x82") << false << "a\uFFFD\uFFFD";
        QTest::newRow("an overlong NUL") << QByteArray("a\xC0\x80") << false << "a\uFFFD\uFFFD";
        QTest::newRow("a surrogate spelled in UTF-8")
            << QByteArray("a\xED\xB3\xBC") << false << "a\uFFFD\uFFFD\uFFFD";
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << false << "\uFFFD\uFFFD\uFFFD\uFFFD";
        QTest::newRow("every high byte") << [] {
            QByteArray all;
            for (int b = 0x80; b <= 0xFF; ++b)
                all += char(b);
            return all;
        }() << false << QString(128, QChar::ReplacementCharacter);
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, qtName);
        QFETCH(QString, shown);
        const QString name = FileNameFromNative(bytes);
        QCOMPARE(NativeFileName(name), bytes);
        QCOMPARE(IsQtFileName(name), qtName);
        QCOMPARE(DisplayFileName(name), shown);
    }

    // A name from a QString that holds surrogate pairs and lone surrogates of
    // its own is spelled as Qt spells it.
    void qtNamesAsQtSpellsThem() {
        const QString name = QStringLiteral("a\U0001F600b") + QChar(0xD800);
        QVERIFY(IsQtFileName(name));
        QCOMPARE(NativeFileName(name), QFile::encodeName(name));
    }
};

QTEST_APPLESS_MAIN(TestNativeFileNames)
#include "tst_NativeFileNames.moc"
