// Decoding pictures for the picture control: sizes, colours, formats and the
// errors of data that is no picture.

#include "model/MWError.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureFormat.h"
#include "picture/PictureSize.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/JpegEncoder.h"

#include <QTest>

#include <jerror.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// Qt writes no CMYK JPEG; libjpeg does, with the Adobe marker and inverted
// values (255 = no ink), as image editors write them.
QByteArray cmykJpeg(QSize aSize, const uchar (&aInvertedCmyk)[4]) {
    return EncodeJpeg({.width = aSize.width(), .height = aSize.height(), .components = 4},
                      [&](std::span<JSAMPLE> aRow, int) {
                          for (size_t x = 0; x < aRow.size(); ++x)
                              aRow[x] = aInvertedCmyk[x % 4];
                      });
}

QString messageOf(const std::function<void()> &aCall) {
    try {
        aCall();
    } catch (const TError &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

bool near(QRgb aPixel, QColor aColor) {
    return std::abs(qRed(aPixel) - aColor.red()) < 24 && std::abs(qGreen(aPixel) - aColor.green()) < 24 &&
           std::abs(qBlue(aPixel) - aColor.blue()) < 24;
}

} // namespace

class TestPictureDecoding : public QObject {
    Q_OBJECT

private slots:
    void scaledToFit_data();
    void scaledToFit();
    void coloursOfEveryColourSpace_data();
    void coloursOfEveryColourSpace();
    void truncatedDataStillShowsThePicture();
    void jpegErrors_data();
    void jpegErrors();
    void formatsByContent_data();
    void formatsByContent();
    void formatsByExtension_data();
    void formatsByExtension();
};

void TestPictureDecoding::scaledToFit_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide, scaled down") << QSize(2000, 1000) << QSize(760, 380);
    QTest::newRow("smaller, own size") << QSize(400, 300) << QSize(400, 300);
    QTest::newRow("exactly the control") << QSize(760, 406) << QSize(760, 406);
    QTest::newRow("one pixel too wide") << QSize(761, 406) << QSize(760, 405);
    QTest::newRow("tall") << QSize(100, 2000) << QSize(20, 406);
    QTest::newRow("eight times the control") << QSize(6080, 3248) << QSize(760, 406);
    QTest::newRow("large, odd size") << QSize(4001, 2999) << QSize(541, 406);
    QTest::newRow("a line") << QSize(3000, 1) << QSize(760, 1);
}

void TestPictureDecoding::scaledToFit() {
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QCOMPARE(FitSize(picture, kPictureBoxSize), shown);
    const QImage image = DecodeJpegToFit(Jpeg(picture, Qt::blue), kPictureBoxSize);
    QCOMPARE(image.size(), shown);
    QVERIFY(near(image.pixel(shown.width() - 1, 0), Qt::blue));
}

void TestPictureDecoding::coloursOfEveryColourSpace_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("colour");
    const QColor orange(255, 128, 0);
    QTest::newRow("colour") << Jpeg(QSize(64, 48), orange) << orange;
    QTest::newRow("grey") << Encode(TestImage(QSize(64, 48), QColor(90, 90, 90), QImage::Format_Grayscale8),
                                    "jpg")
                          << QColor(90, 90, 90);
    QTest::newRow("progressive") << Encode(TestImage(QSize(1600, 1200), orange), "jpg", true) << orange;
    QTest::newRow("CMYK cyan") << cmykJpeg(QSize(64, 48), {0, 255, 255, 255}) << QColor(0, 255, 255);
    QTest::newRow("CMYK black") << cmykJpeg(QSize(64, 48), {255, 255, 255, 0}) << QColor(0, 0, 0);
}

void TestPictureDecoding::coloursOfEveryColourSpace() {
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, colour);
    const QImage image = DecodeJpegToFit(bytes, kPictureBoxSize);
    QCOMPARE(image.size(), FitSize(image.size(), kPictureBoxSize));
    QVERIFY2(near(image.pixel(image.width() - 2, 1), colour),
             qPrintable(QColor(image.pixel(image.width() - 2, 1)).name()));
}

void TestPictureDecoding::truncatedDataStillShowsThePicture() {
    // A file cut off inside its picture data is shown as far as it goes.
    const QByteArray whole = Jpeg(QSize(1200, 900), Qt::green);
    const QImage image = DecodeJpegToFit(whole.left(whole.size() * 2 / 3), kPictureBoxSize);
    QCOMPARE(image.size(), QSize(541, 406));
    QVERIFY(near(image.pixel(image.width() - 1, 0), Qt::green));
}

void TestPictureDecoding::jpegErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    const QByteArray small = Jpeg(QSize(32, 16));
    QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
    QTest::newRow("not a JPEG") << QByteArray("GIF89a not a jpeg at all") << int(JERR_NO_SOI);
    QTest::newRow("cut in the header") << small.left(40) << int(JERR_NO_IMAGE);
    QTest::newRow("claims 65000 x 65000") << WithClaimedSize(small, 65000, 65000) << int(JERR_IMAGE_TOO_BIG);
    // Under the pixel limit, but a progressive picture of that size would
    // need 600 MB of coefficients before the first row comes out.
    QTest::newRow("progressive, claims 16000 x 12000")
        << WithClaimedSize(Encode(TestImage(QSize(32, 16)), "jpg", true), 16000, 12000)
        << int(JERR_NO_BACKING_STORE);
    // Far below both limits, but no few-hundred-byte file holds a complete
    // progressive picture of 4120 x 32786.
    QTest::newRow("small progressive file, claims 4120 x 32786")
        << WithClaimedSize(Encode(TestImage(QSize(32, 16)), "jpg", true), 4120, 32786)
        << int(JERR_NO_BACKING_STORE);
}

void TestPictureDecoding::jpegErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QCOMPARE(messageOf([&] { DecodeJpegToFit(bytes, kPictureBoxSize); }),
             QStringLiteral("JPEG-Fehler #%1").arg(code));
    // A day's bytes that start like a JPEG get the JPEG message too.
    if (bytes.startsWith("\xFF\xD8\xFF"))
        QCOMPARE(messageOf([&] { DecodePictureBytes(bytes, kPictureBoxSize); }), JpegErrorText(code));
}

void TestPictureDecoding::formatsByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown"); // empty: not a picture
    const QImage big = TestImage(QSize(1520, 812), Qt::blue);
    QTest::newRow("JPEG") << Encode(big, "jpg") << QSize(760, 406);
    QTest::newRow("PNG") << Encode(big, "png") << QSize(760, 406);
    QTest::newRow("BMP") << Encode(TestImage(QSize(30, 20), Qt::blue), "bmp") << QSize(30, 20);
    QTest::newRow("random bytes") << QByteArray("\x01\x02\x03 random bytes, no picture") << QSize();
    QTest::newRow("empty") << QByteArray() << QSize();
    QTest::newRow("PNG signature, nothing after it") << QByteArray("\x89PNG\r\n\x1A\n", 8) << QSize();
}

void TestPictureDecoding::formatsByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);
    if (shown.isEmpty()) {
        QCOMPARE(messageOf([&] { DecodePictureBytes(bytes, kPictureBoxSize); }),
                 QStringLiteral("Nicht unterstütztes Stream-Format"));
        return;
    }
    const QImage image = DecodePictureBytes(bytes, kPictureBoxSize);
    QCOMPARE(image.size(), shown);
    QVERIFY(near(image.pixel(image.width() - 1, 0), Qt::blue));
}

void TestPictureDecoding::formatsByExtension_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error"); // empty: known
    QTest::newRow("jpg") << "/tmp/a.jpg"
                         << "";
    QTest::newRow("JPG in capitals") << "C:/Pictures/A.JPG"
                                     << "";
    QTest::newRow("jpeg") << "a.jpeg"
                          << "";
    QTest::newRow("png") << "a.png"
                         << "";
    QTest::newRow("txt") << "/tmp/notes.txt"
                         << "Unbekannte Bilddateierweiterung (.txt)";
    QTest::newRow("no extension") << "/tmp/picture"
                                  << "Unbekannte Bilddateierweiterung (.)";
    QTest::newRow("dot in the folder only") << "/tmp/x.jpg/picture"
                                            << "Unbekannte Bilddateierweiterung (.)";
}

void TestPictureDecoding::formatsByExtension() {
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    const QString message = messageOf([&] { FormatOfFileName(fileName); });
    QCOMPARE(message, error.isEmpty() ? QStringLiteral("(no error)") : error);
}

QTEST_GUILESS_MAIN(TestPictureDecoding)
#include "tst_picture_decoding.moc"
