#include "utils/mwFileUtils.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace maplewick;

// Runs in the private settings folder that ctest puts into XDG_CONFIG_HOME.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshReadCreatesTheFileAndReadsEmpty();
    void valuesRoundTrip();
    void anotherKeyIsAnotherFile();
    void unusableKeyIsSilent();

private:
    QString configFile(const QString &aRelativePath) const { return fConfigHome + u'/' + aRelativePath; }

    QString fConfigHome;
};

void TestSettings::initTestCase() {
    fConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (fConfigHome.isEmpty())
        QSKIP("XDG_CONFIG_HOME is not set; run through ctest so the user's settings stay untouched");
}

void TestSettings::init() {
    QDir(configFile("Orvalen")).removeRecursively();
    QFile::remove(configFile("Blocked"));
    TMWFileUtils::RecentFiles = {};
}

void TestSettings::freshReadCreatesTheFileAndReadsEmpty() {
    const QString file = configFile("Orvalen/Maplewick.conf");
    QVERIFY(!QFile::exists(file));
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey), QString());
    QVERIFY(QFile::exists(file));

    TMWFileUtils::RecentFiles = {"1", "2", "3", "4", "5", "6"};
    TMWFileUtils::ReadRecentFilesFromRegistry(kSettingsKey);
    QCOMPARE(TMWFileUtils::RecentFiles, (std::array<QString, 6>{}));
}

void TestSettings::valuesRoundTrip() {
    const QString lastFile = QStringLiteral("C:\\Tagebücher\\a, b; c=d #e.Maplewick");
    const std::array<QString, 6> recent{"/home/u/Diary.Maplewick", "", "C:\\x\\y.Maplewick",
                                        " leading space",          "", "/ünïcode/ß.Maplewick"};
    TMWFileUtils::WriteLastFilenameIntoRegistry(lastFile, kSettingsKey);
    TMWFileUtils::RecentFiles = recent;
    TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);

    TMWFileUtils::RecentFiles = {};
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey), lastFile);
    TMWFileUtils::ReadRecentFilesFromRegistry(kSettingsKey);
    QCOMPARE(TMWFileUtils::RecentFiles, recent);

    // The values sit under their documented names in the documented file.
    const QSettings stored(configFile("Orvalen/Maplewick.conf"), QSettings::IniFormat);
    QCOMPARE(stored.value("LastFilename").toString(), lastFile);
    for (std::size_t i = 0; i < recent.size(); ++i)
        QCOMPARE(stored.value(QStringLiteral("RecentFile%1").arg(i + 1)).toString(), recent[i]);
}

void TestSettings::anotherKeyIsAnotherFile() {
    const QString otherKey = QStringLiteral("Software\\Orvalen\\Maplewick Test");
    TMWFileUtils::WriteLastFilenameIntoRegistry("/main.Maplewick", kSettingsKey);
    TMWFileUtils::WriteLastFilenameIntoRegistry("/other.Maplewick", otherKey);

    QVERIFY(QFile::exists(configFile("Orvalen/Maplewick Test.conf")));
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey), "/main.Maplewick");
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(otherKey), "/other.Maplewick");
}

void TestSettings::unusableKeyIsSilent() {
    // A plain file where the organisation's folder belongs: the key can be neither opened nor created.
    QFile blocker(configFile("Blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString key = QStringLiteral("Software\\Blocked\\Maplewick");

    TMWFileUtils::WriteLastFilenameIntoRegistry("/x.Maplewick", key);
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(key), QString());

    TMWFileUtils::RecentFiles = {"1", "2", "3", "4", "5", "6"};
    TMWFileUtils::WriteRecentFilesIntoRegistry(key);
    TMWFileUtils::RecentFiles = {"a", "", "", "", "", ""};
    TMWFileUtils::ReadRecentFilesFromRegistry(key);
    QCOMPARE(TMWFileUtils::RecentFiles, (std::array<QString, 6>{"a", "", "", "", "", ""}));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_mwSettings.moc"
