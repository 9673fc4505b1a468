#include "exchange/TaskImport.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;

namespace {

TDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return FromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

QString clock(TDateTime aTime) {
    return ToQTime(aTime).toString("HH:mm:ss");
}

// Every task of the diary as "date from-to title|note", days in diary order.
QStringList tasksOf(const TDiary &aDiary) {
    QStringList tasks;
    for (const auto &day : aDiary.fDB) {
        for (const auto &task : day->fTasks)
            tasks << ToQDate(day->fDate).toString(Qt::ISODate) + u' ' + clock(task->fFromTime) + u'-' +
                         clock(task->fToTime) + u' ' + task->fTask + u'|' + task->fNotes;
    }
    return tasks;
}

// The import of a file's bytes into a new diary: its tasks, or "error: " and the message.
QStringList imported(const QByteArray &aContents, bool aIgnoreStartDateTime = false) {
    TDiary diary;
    try {
        TTaskRecords records = ReadTaskRecords(aContents);
        SortTaskRecords(records, aIgnoreStartDateTime);
        AddTaskRecords(diary, records, aIgnoreStartDateTime);
    } catch (const TConvertError &error) {
        return {"error: " + error.Message()};
    }
    return tasksOf(diary);
}

const QByteArray kHeader = "Task;Start;End;Note\r\n";

} // namespace

class TestTaskImport : public QObject {
    Q_OBJECT

private slots:
    void taskLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("ignoreStart");
        QTest::addColumn<QStringList>("tasks");
        const QStringList none;
        QTest::newRow("empty note") << QByteArray("Meeting;2025-03-07 14:30:00;2025-03-07 15:00:00;") << false
                                    << QStringList{"2025-03-07 14:30:00-15:00:00 Meeting|"};
        QTest::newRow("no third semicolon")
            << QByteArray("Meeting;2025-03-07 14:30:00;2025-03-07 15:00:00") << false << none;
        QTest::newRow("blanks before dates and note")
            << QByteArray("Meeting; 2025-03-07 14:30:00; 2025-03-07 15:00:00; Room 2") << false
            << QStringList{"2025-03-07 14:30:00-15:00:00 Meeting| Room 2"};
        QTest::newRow("no seconds") << QByteArray("Call;2025-03-07 14:30;2025-03-07 15:00;x") << false
                                    << QStringList{"error: '' ist kein gültiger Integerwert"};
        QTest::newRow("dotted dates")
            << QByteArray("Call;07.03.2025 14:30:00;07.03.2025 15:00:00;x") << false << none;
        QTest::newRow("over midnight") << QByteArray("Trip;2025-03-07 22:00:00;2025-03-08 01:00:00;") << false
                                       << QStringList{"2025-03-07 22:00:00-01:00:00 Trip|"};
        QTest::newRow("over midnight, end only")
            << QByteArray("Trip;2025-03-07 22:00:00;2025-03-08 01:00:00;") << true
            << QStringList{"2025-03-07 01:00:00-01:00:00 Trip|"};
        QTest::newRow("short pieces, seconds ignored")
            << QByteArray("A;2025-3-7 9:5:59;2025-3-7 9:6:x y;n") << false
            << QStringList{"2025-03-07 09:05:00-09:06:00 A|n"};
        QTest::newRow("note keeps semicolons and quotes")
            << QByteArray("\"A\";2025-03-07 10:00:00;2025-03-07 11:00:00;\"a;b\";") << false
            << QStringList{"2025-03-07 10:00:00-11:00:00 \"A\"|\"a;b\";"};
        QTest::newRow("empty title") << QByteArray(";2025-03-07 10:00:00;2025-03-07 11:00:00;") << false
                                     << QStringList{"2025-03-07 10:00:00-11:00:00 |"};
        QTest::newRow("nothing before the dash")
            << QByteArray("A;-03-07 10:00:00;2025-03-07 11:00:00;") << false << none;
        QTest::newRow("empty fields") << QByteArray("A;;;") << false << none;
        QTest::newRow("bad start hides bad end")
            << QByteArray("A;soon;2025-99-99 10:00:00;") << false << none;
        QTest::newRow("letter in the year")
            << QByteArray("A;20x5-03-07 10:00:00;2025-03-07 11:00:00;") << false
            << QStringList{"error: '20x5' ist kein gültiger Integerwert"};
        QTest::newRow("month 13") << QByteArray("A;2025-13-07 10:00:00;2025-03-07 11:00:00;") << false
                                  << QStringList{"error: '2025-13-07 10:00:00' is not a valid date and time"};
        QTest::newRow("31 April") << QByteArray("A;2025-04-31 10:00:00;2025-04-30 11:00:00;") << false
                                  << QStringList{"error: '2025-04-31 10:00:00' is not a valid date and time"};
        QTest::newRow("hour 24") << QByteArray("A;2025-03-07 10:00:00; 2025-03-07 24:00:00;") << false
                                 << QStringList{"error: ' 2025-03-07 24:00:00' is not a valid date and time"};
        QTest::newRow("minute 60") << QByteArray("A;2025-03-07 10:60:00;2025-03-07 11:00:00;") << false
                                   << QStringList{
                                          "error: '2025-03-07 10:60:00' is not a valid date and time"};
        QTest::newRow("invalid UTF-8")
            << QByteArray("\xFF\xC3;2025-03-07 10:00:00;2025-03-07 11:00:00;\xC3\xA4") << false
            << QStringList{"2025-03-07 10:00:00-11:00:00 \uFFFD\uFFFD|\u00E4"};
    }

    void taskLines() {
        QFETCH(QByteArray, line);
        QFETCH(bool, ignoreStart);
        QFETCH(QStringList, tasks);
        QCOMPARE(imported(kHeader + line, ignoreStart), tasks);
    }

    void lineEndsByteOrderMarkAndHeader_data() {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray a = "A;2025-03-07 10:00:00;2025-03-07 11:00:00;a";
        const QByteArray b = "B;2025-03-07 12:00:00;2025-03-07 13:00:00;b";
        QTest::newRow("CR LF") << "h\r\n" + a + "\r\n" + b + "\r\n";
        QTest::newRow("LF, no final line end") << "h\n" + a + "\n" + b;
        QTest::newRow("CR") << "h\r" + a + "\r" + b + "\r";
        QTest::newRow("mixed, blank lines") << "h\n\r" + a + "\r\n\r\n" + b + "\n";
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBFh\r\n" + a + "\r\n" + b;
        QTest::newRow("task-like header") << "Z;2025-03-08 10:00:00;2025-03-08 11:00:00;z\n" + a + "\n" + b;
    }

    void lineEndsByteOrderMarkAndHeader() {
        QFETCH(QByteArray, contents);
        QCOMPARE(imported(contents),
                 (QStringList{"2025-03-07 10:00:00-11:00:00 A|a", "2025-03-07 12:00:00-13:00:00 B|b"}));
    }

    void nothingToRead() {
        QCOMPARE(imported(""), QStringList());
        QCOMPARE(imported("\xEF\xBB\xBF"), QStringList());
        QCOMPARE(imported("A;2025-03-07 10:00:00;2025-03-07 11:00:00;"), QStringList()); // only a header
    }

    void continuationLines() {
        const QByteArray contents = kHeader + "before the first task\r\n"
                                              "A;2025-03-07 10:00:00;2025-03-07 11:00:00;a\r\n"
                                              "B;2025-03-07 12:00:00;2025-03-07 13:00:00;b\r\n"
                                              "continued\r\n"
                                              "\r\n"
                                              " twice\r\n"
                                              "C;today;tomorrow;dropped\r\n"
                                              "lost with it\r\n"
                                              "D;2025-03-07 14:00:00;2025-03-07 15:00:00;\r\n"
                                              "d\r\n";
        QCOMPARE(imported(contents), (QStringList{"2025-03-07 10:00:00-11:00:00 A|a",
                                                  "2025-03-07 12:00:00-13:00:00 B|b continued  twice",
                                                  "2025-03-07 14:00:00-15:00:00 D| d"}));
    }

    void sortedByStartDateThenChosenTime_data() {
        QTest::addColumn<bool>("ignoreStart");
        QTest::addColumn<QStringList>("tasks");
        QTest::newRow("by start") << false
                                  << QStringList{"2025-03-06 23:00:00-23:30:00 C|",
                                                 "2025-03-07 08:00:00-12:00:00 A|",
                                                 "2025-03-07 09:00:00-11:00:00 B|"};
        QTest::newRow("by end") << true
                                << QStringList{"2025-03-06 23:30:00-23:30:00 C|",
                                               "2025-03-07 11:00:00-11:00:00 B|",
                                               "2025-03-07 12:00:00-12:00:00 A|"};
    }

    void sortedByStartDateThenChosenTime() {
        QFETCH(bool, ignoreStart);
        QFETCH(QStringList, tasks);
        const QByteArray contents = kHeader + "A;2025-03-07 08:00:00;2025-03-07 12:00:00;\n"
                                              "C;2025-03-06 23:00:00;2025-03-06 23:30:00;\n"
                                              "B;2025-03-07 09:00:00;2025-03-07 11:00:00;\n";
        QCOMPARE(imported(contents, ignoreStart), tasks);
    }

    void groupsIntoDaysAndNumbersAfterExistingTasks() {
        TDiary diary;
        TDay &existing = diary.GetDay(at(2025, 3, 7, 8));
        AddTask(existing).fFromTime = 0.9; // an unsorted list stays as it is
        existing.fLastTaskID = 5;
        const QByteArray contents = kHeader + "N;2025-03-08 10:00:00;2025-03-08 11:00:00;\n"
                                              "Y;2025-03-07 09:30:00;2025-03-07 10:00:00;\n"
                                              "X;2025-03-07 09:00:00;2025-03-07 09:10:00;\n";
        TTaskRecords records = ReadTaskRecords(contents);
        SortTaskRecords(records, false);
        QCOMPARE(AddTaskRecords(diary, records, false), 3);

        QCOMPARE(diary.fDB.size(), size_t(2));
        QCOMPARE(diary.fDB[0].get(), &existing);
        QCOMPARE(existing.fTasks.size(), size_t(3));
        QCOMPARE(existing.fTasks[0]->fFromTime, 0.9);
        QCOMPARE(existing.fTasks[1]->fTask, QString("X"));
        QCOMPARE(existing.fTasks[1]->fID, 6);
        QCOMPARE(existing.fTasks[2]->fTask, QString("Y"));
        QCOMPARE(existing.fTasks[2]->fID, 7);
        QCOMPARE(existing.fLastTaskID, 7);
        const TDay &created = *diary.fDB[1];
        QCOMPARE(created.fDate, at(2025, 3, 8, 10)); // created with the first start of its date
        QCOMPARE(created.fTasks.size(), size_t(1));
        QCOMPARE(created.fTasks[0]->fID, 1);
    }

    void fileImportAddsNothingOnFailure() {
        QTemporaryDir dir;
        const QString name = dir.filePath("tasks.csv");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHeader + "A;2025-03-07 10:00:00;2025-03-07 11:00:00;\n"
                             "B;2025-03-08 10:00:00;2025-03-08 10:61:00;\n");
        file.close();

        TDiary diary;
        QVERIFY_THROWS_EXCEPTION(TConvertError, ImportTasksFromFile(diary, name, false));
        QVERIFY(diary.fDB.empty());
        QVERIFY_THROWS_EXCEPTION(TFileError, ImportTasksFromFile(diary, dir.filePath("missing.csv"), false));
        QVERIFY_THROWS_EXCEPTION(TFileError, ImportTasksFromFile(diary, dir.path(), false)); // a folder
        QVERIFY(diary.fDB.empty());

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kHeader + "A;2025-03-07 10:00:00;2025-03-07 11:00:00;\n");
        file.close();
        QCOMPARE(ImportTasksFromFile(diary, name, false), 1);
        QCOMPARE(tasksOf(diary), QStringList{"2025-03-07 10:00:00-11:00:00 A|"});
    }
};

QTEST_GUILESS_MAIN(TestTaskImport)
#include "tst_task_import.moc"
