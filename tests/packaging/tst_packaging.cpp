// The application icon as the programs get it, the committed PNG sizes against the SVG they come from,
// and the diary MIME type as a desktop's MIME database (read through Qt) sees it.

#include "packaging/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

const QList<int> kHicolorSizes = {16, 22, 24, 32, 48, 64, 128, 256};

QString committedPng(int aSize,
                     const QString &aRoot = QStringLiteral(MAPLEWICK_PACKAGING_DIR "/icons/hicolor")) {
    return QStringLiteral("%1/%2x%2/apps/maplewick.png").arg(aRoot).arg(aSize);
}

bool hasOpaquePixel(const QImage &aImage) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qAlpha(aImage.pixel(x, y)) == 255)
                return true;
    return false;
}

// Largest difference of one colour channel between two images of the same size.
int largestChannelDifference(const QImage &aLeft, const QImage &aRight) {
    const QImage left = aLeft.convertToFormat(QImage::Format_ARGB32);
    const QImage right = aRight.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb a = left.pixel(x, y);
            const QRgb b = right.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return largest;
}

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIconHasEverySize();
    void committedPngsMatchTheSvg();
    void diaryFileType_data();
    void diaryFileType();
    void diaryFileTypeDescription();
    void desktopEntryOpensDiaries_data();
    void desktopEntryOpensDiaries();

private:
    QTemporaryDir fDataHome;
};

void TestPackaging::initTestCase() {
    // A private MIME database holding only our type, built the way the package's trigger builds the system
    // one.
    QVERIFY(fDataHome.isValid());
    QVERIFY(QDir(fDataHome.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(MAPLEWICK_PACKAGING_DIR "/maplewick-mime.xml"),
                        fDataHome.filePath(QStringLiteral("mime/packages/maplewick.xml"))));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {fDataHome.filePath(QStringLiteral("mime"))});
    QVERIFY2(update.waitForFinished(), "update-mime-database did not run: scripts/install-deps installs it");
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             update.readAllStandardError().constData());
    QVERIFY2(update.readAllStandardError().isEmpty(), "update-mime-database complained about the XML");
    QVERIFY(QFile::exists(fDataHome.filePath(QStringLiteral("mime/mime.cache"))));
    qputenv("XDG_DATA_DIRS", (fDataHome.path() + QStringLiteral(":/usr/share")).toLocal8Bit());
}

void TestPackaging::windowIconHasEverySize() {
    const QIcon icon = MaplewickIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> available = icon.availableSizes();
    for (const int size : kHicolorSizes) {
        QVERIFY2(available.contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(hasOpaquePixel(image), qPrintable(QString::number(size)));
    }
}

void TestPackaging::committedPngsMatchTheSvg() {
    // Fails when the SVG was edited without running scripts/render-icons (or a PNG was edited by hand).
    QTemporaryDir rendered;
    QVERIFY(rendered.isValid());
    QProcess render;
    render.start(QStringLiteral(MAPLEWICK_SOURCE_DIR "/scripts/render-icons"), {rendered.path()});
    QVERIFY(render.waitForFinished());
    QVERIFY2(render.exitStatus() == QProcess::NormalExit && render.exitCode() == 0,
             render.readAllStandardError().constData());
    for (const int size : kHicolorSizes) {
        const QImage committed(committedPng(size));
        const QImage fresh(committedPng(size, rendered.path()));
        QCOMPARE(committed.size(), QSize(size, size));
        QCOMPARE(fresh.size(), QSize(size, size));
        // A little slack for anti-aliasing differences between renderer versions.
        QVERIFY2(
            largestChannelDifference(committed, fresh) <= 8,
            qPrintable(QStringLiteral("%1x%1 differs from the SVG: run scripts/render-icons").arg(size)));
    }
}

void TestPackaging::diaryFileType_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("isDiary");
    QTest::newRow("diary") << "Tagebuch.Maplewick" << true;
    QTest::newRow("lower-case extension") << "diary.maplewick" << true;
    QTest::newRow("dated backup copy") << "2024-05-01--diary.Maplewick" << true;
    QTest::newRow("other extension after it") << "diary.Maplewick.txt" << false;
    QTest::newRow("name without extension") << "Maplewick" << false;
    QTest::newRow("extension inside a word") << "diary.Maplewicks" << false;
}

void TestPackaging::diaryFileType() {
    QFETCH(QString, fileName);
    QFETCH(bool, isDiary);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QCOMPARE(type.name() == QLatin1String("application/x-maplewick"), isDiary);
}

void TestPackaging::diaryFileTypeDescription() {
    const QMimeType type = QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-maplewick"));
    QVERIFY(type.isValid());
    QCOMPARE(type.comment(), QStringLiteral("Maplewick diary"));
    QCOMPARE(type.iconName(), QStringLiteral("maplewick"));
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.Maplewick")});
}

void TestPackaging::desktopEntryOpensDiaries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("program");
    QTest::newRow("Maplewick") << "org.orvalen.Maplewick.desktop"
                               << "maplewick";
    QTest::newRow("Maplewick Classic") << "org.orvalen.MaplewickClassic.desktop"
                                       << "maplewick-classic";
}

void TestPackaging::desktopEntryOpensDiaries() {
    // A file manager offers the program for diaries and passes the file it was asked to open.
    QFETCH(QString, entry);
    QFETCH(QString, program);
    QFile file(QStringLiteral(MAPLEWICK_PACKAGING_DIR "/") + entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QString> keys;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            keys.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    QCOMPARE(keys.value(QStringLiteral("Exec")), program + QStringLiteral(" %f"));
    const QStringList types = keys.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    QVERIFY(types.contains(QStringLiteral("application/x-maplewick")));
    for (const QString &type : types)
        QVERIFY2(QMimeDatabase().mimeTypeForName(type).isValid(), qPrintable(type));
}

QTEST_MAIN(TestPackaging)
#include "tst_packaging.moc"
