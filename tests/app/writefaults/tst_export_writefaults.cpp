// A failing export never costs an existing file: the month report and the
// health-value CSV file over a device that fails after N bytes and over a
// real file whose size is capped at N bytes, for every N, and exports to
// places that cannot take a file.

#include "exchange/DaySelection.h"
#include "exchange/ExportCommands.h"
#include "exchange/HealthValuesCsv.h"
#include "exchange/MonthReport.h"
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

constexpr TDateTime kMarch12 = 46093.0; // 2026-03-12

// A month with two days, so every kind of line of both files is written.
void fill(TDiary &aDiary, const QString &aThoughts) {
    TDay &day = aDiary.GetDay(kMarch12);
    day.fThoughts = aThoughts;
    day.fBreakfast = QStringLiteral("Tea");
    day.fTemperatureAtMorning = 36.5;
    day.fPulseAtMorning = 61;
    AddTask(day).fNotes = QStringLiteral("walk");
    AddShopping(day).fTotalPurchaseAmount = 3.25;
    aDiary.GetDay(kMarch12 + 1).fWeightAtEvening = 70.25;
}

struct TExport {
    std::function<void(QIODevice &, const TDaySelection &)> writeDevice;
    std::function<void(const QString &, const TDaySelection &)> writeFile;
    // The export command over a chosen name; returns the name written.
    std::function<QString(const TDiary &, const QString &)> command;
};

TExport monthReport() {
    return {[](QIODevice &aDevice, const TDaySelection &aDays) { WriteMonthReport(aDevice, aDays); },
            [](const QString &aName, const TDaySelection &aDays) { WriteMonthReportFile(aName, aDays); },
            [](const TDiary &aDiary, const QString &aName) {
                return ExportMonthReport(aDiary, kMarch12, aName);
            }};
}

TExport healthValues() {
    return {[](QIODevice &aDevice, const TDaySelection &aDays) { WriteHealthValues(aDevice, aDays); },
            [](const QString &aName, const TDaySelection &aDays) { WriteHealthValuesFile(aName, aDays); },
            [](const TDiary &aDiary, const QString &aName) {
                return ExportHealthValues(aDiary, kMarch12, aName);
            }};
}

struct TMonth {
    explicit TMonth(const QString &aThoughts) {
        fill(diary, aThoughts);
        SearchActualMonth(diary, days, 2026, 3);
    }
    TDiary diary;
    TDaySelection days;
};

QByteArray bytesOf(const TExport &aExport, const TDaySelection &aDays) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aExport.writeDevice(buffer, aDays);
    return buffer.data();
}

bool isClear(const QString &aMessage) {
    return !aMessage.isEmpty() && aMessage != QLatin1String("Unknown error");
}

} // namespace

Q_DECLARE_METATYPE(TExport)

class TestExportWriteFaults : public QObject {
    Q_OBJECT

    void addExports() {
        QTest::addColumn<TExport>("exporter");
        QTest::newRow("month report") << monthReport();
        QTest::newRow("health values") << healthValues();
    }

private slots:
    void deviceFailsAfterEveryByteCount_data() { addExports(); }
    void deviceFailsAfterEveryByteCount() {
        QFETCH(TExport, exporter);
        const TMonth month(QStringLiteral("new"));
        const QByteArray complete = bytesOf(exporter, month.days);
        QVERIFY(complete.size() > 100);
        for (qint64 limit = 0; limit < complete.size(); ++limit) {
            TFailDevice device(limit);
            try {
                exporter.writeDevice(device, month.days);
                QFAIL(qPrintable(
                    QStringLiteral("a write failing after %1 bytes was reported as success").arg(limit)));
            } catch (const TFileError &error) {
                QVERIFY2(isClear(error.Message()), qPrintable(error.Message()));
            }
        }
        TFailDevice roomEnough(complete.size());
        exporter.writeDevice(roomEnough, month.days);
        QCOMPARE(roomEnough.data(), complete);
    }

    void fileExportFailsAfterEveryByteCount_data() { addExports(); }
    void fileExportFailsAfterEveryByteCount() {
        QFETCH(TExport, exporter);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("export"));
        const TMonth old(QStringLiteral("what was exported before"));
        exporter.writeFile(name, old.days);
        const QByteArray before = FileBytes(name);
        const TMonth month(QStringLiteral("new"));
        const QByteArray complete = bytesOf(exporter, month.days);

        for (qint64 limit = 0; limit < complete.size(); ++limit) {
            QString message;
            {
                const TFileSizeLimit capped(limit);
                QVERIFY(capped.Active());
                try {
                    exporter.writeFile(name, month.days);
                } catch (const TFileError &error) {
                    message = error.Message();
                }
            }
            if (message.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("an export failing after %1 bytes was reported as success").arg(limit)));
            QVERIFY2(isClear(message), qPrintable(message));
            QCOMPARE(FileBytes(name), before);
            QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("export")});
        }
        {
            const TFileSizeLimit capped(complete.size());
            exporter.writeFile(name, month.days);
        }
        QCOMPARE(FileBytes(name), complete);
    }

    void exportIntoMissingFolder_data() { addExports(); }
    void exportIntoMissingFolder() {
        QFETCH(TExport, exporter);
        QTemporaryDir dir;
        const TMonth month(QStringLiteral("new"));
        try {
            exporter.command(month.diary, dir.filePath(QStringLiteral("missing/export")));
            QFAIL("an export into a missing folder was reported as success");
        } catch (const TFileError &error) {
            QVERIFY2(isClear(error.Message()), qPrintable(error.Message()));
        }
        QVERIFY(FolderEntries(dir.path()).isEmpty());
    }

    void exportOverFolder_data() { addExports(); }
    void exportOverFolder() {
        QFETCH(TExport, exporter);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("export"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(WriteFileBytes(folder + QStringLiteral("/inside.txt"), "kept"));
        const TMonth month(QStringLiteral("new"));
        try {
            exporter.writeFile(folder, month.days);
            QFAIL("an export over a folder was reported as success");
        } catch (const TFileError &error) {
            QVERIFY2(isClear(error.Message()), qPrintable(error.Message()));
        }
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(FileBytes(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("export")});
    }
};

QTEST_APPLESS_MAIN(TestExportWriteFaults)
#include "tst_export_writefaults.moc"
