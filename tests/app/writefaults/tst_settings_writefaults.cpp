// A settings write that fails (a full disk, a quota) never costs the
// settings saved before: the last file name and the recent-file list written
// while the size of every file the process writes is capped at N bytes, for
// every N up to the size of the new settings file.

#include "tests/support/WriteFaults.h"
#include "utils/mwFileUtils.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const std::array<QString, 6> kOldRecentFiles = {QStringLiteral("/home/a/2025.Maplewick"),
                                                QStringLiteral("/home/a/2024.Maplewick")};
const std::array<QString, 6> kNewRecentFiles = {QStringLiteral("/home/a/2026.Maplewick"),
                                                QStringLiteral("/home/a/2025.Maplewick"),
                                                QStringLiteral("/home/a/2024.Maplewick")};

void writeOldSettings() {
    TMWFileUtils::WriteLastFilenameIntoRegistry(QStringLiteral("/home/a/2025.Maplewick"), kSettingsKey);
    TMWFileUtils::RecentFiles = kOldRecentFiles;
    TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);
}

using TSettingsWrite = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(TSettingsWrite)

class TestSettingsWriteFaults : public QObject {
    Q_OBJECT

    QTemporaryDir fConfig;

    QString settingsFolder() const { return fConfig.filePath(QStringLiteral("Orvalen")); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/Maplewick.conf"); }

private slots:
    void initTestCase() {
        QVERIFY(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fConfig.path()));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), fConfig.path());
    }

    void settingsWriteFailsAfterEveryByteCount_data() {
        QTest::addColumn<TSettingsWrite>("write");
        QTest::newRow("last file name") << TSettingsWrite([] {
            TMWFileUtils::WriteLastFilenameIntoRegistry(QStringLiteral("/home/a/2026.Maplewick"),
                                                        kSettingsKey);
        });
        QTest::newRow("recent files") << TSettingsWrite([] {
            TMWFileUtils::RecentFiles = kNewRecentFiles;
            TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);
        });
    }

    void settingsWriteFailsAfterEveryByteCount() {
        QFETCH(TSettingsWrite, write);
        QFile::remove(settingsFile());
        writeOldSettings();
        const QByteArray before = FileBytes(settingsFile());
        QVERIFY(before.contains("2024.Maplewick"));
        write();
        const QByteArray complete = FileBytes(settingsFile());
        QVERIFY(complete != before);

        qint64 firstLoss = -1;
        for (qint64 limit = 0; limit < complete.size(); ++limit) {
            QVERIFY(WriteFileBytes(settingsFile(), before));
            {
                const TFileSizeLimit capped(limit);
                QVERIFY(capped.Active());
                write();
            }
            const QByteArray after = FileBytes(settingsFile());
            if (firstLoss < 0 && after != before && after != complete)
                firstLoss = limit;
            QCOMPARE(FolderEntries(settingsFolder()), QStringList{QStringLiteral("Maplewick.conf")});
        }
        // QSettings writes through QSaveFile, whose commit() does not notice a
        // failed final flush (Qt 6.4): a truncated file takes the old one's
        // place, and QSettings reports no error. This marks the known loss
        // and turns into a failure once Qt mends it.
        QEXPECT_FAIL("", "Qt 6.4's QSettings replaces its file with a truncated one", Continue);
        QVERIFY2(firstLoss < 0,
                 qPrintable(QStringLiteral("a settings write failing after %1 bytes left a truncated file")
                                .arg(firstLoss)));
    }
};

QTEST_APPLESS_MAIN(TestSettingsWriteFaults)
#include "tst_settings_writefaults.moc"
