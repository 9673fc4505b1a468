#include "utils/mwFileUtils.h"

#include <QTest>

using namespace maplewick;

namespace {

void setRecentFiles(const QStringList &aSlots) {
    QCOMPARE(aSlots.size(), qsizetype(TMWFileUtils::RecentFiles.size()));
    std::copy(aSlots.begin(), aSlots.end(), TMWFileUtils::RecentFiles.begin());
}

QStringList recentFiles() {
    return {TMWFileUtils::RecentFiles.begin(), TMWFileUtils::RecentFiles.end()};
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    void saveRecentFile_data();
    void saveRecentFile();
    void removeRecentFile_data();
    void removeRecentFile();
    void slotsOfTheListItselfCanBePassed();
};

void TestRecentFiles::saveRecentFile_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after");

    const QStringList full{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("already first") << full << "A" << full;
    QTest::newRow("from slot 4") << QStringList{"A", "B", "C", "N", "E", "F"} << "N"
                                 << QStringList{"N", "A", "B", "C", "E", "F"};
    QTest::newRow("from slot 6") << full << "F" << QStringList{"F", "A", "B", "C", "D", "E"};
    QTest::newRow("new name drops slot 6") << full << "N" << QStringList{"N", "A", "B", "C", "D", "E"};
    QTest::newRow("into an empty list") << QStringList(6) << "N" << QStringList{"N", "", "", "", "", ""};
    QTest::newRow("case-sensitive") << QStringList{"A", "C:\\d\\x.Maplewick", "C", "", "", ""}
                                    << "c:\\d\\x.Maplewick"
                                    << QStringList{
                                           "c:\\d\\x.Maplewick", "A", "C:\\d\\x.Maplewick", "C", "", ""};
    QTest::newRow("first of two matches")
        << QStringList{"A", "N", "C", "N", "E", "F"} << "N" << QStringList{"N", "A", "C", "N", "E", "F"};
    QTest::newRow("empty name matches the first empty slot")
        << QStringList{"A", "B", "", "", "", ""} << "" << QStringList{"", "A", "B", "", "", ""};
}

void TestRecentFiles::saveRecentFile() {
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QStringList, after);

    setRecentFiles(before);
    TMWFileUtils::SaveRecentFile(name);
    QCOMPARE(recentFiles(), after);
}

void TestRecentFiles::removeRecentFile_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after");

    const QStringList full{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("from slot 2") << QStringList{"A", "N", "C", "D", "E", "F"} << "N"
                                 << QStringList{"A", "C", "D", "E", "F", ""};
    QTest::newRow("from slot 1") << full << "A" << QStringList{"B", "C", "D", "E", "F", ""};
    QTest::newRow("from slot 6") << full << "F" << QStringList{"A", "B", "C", "D", "E", ""};
    QTest::newRow("not in the list") << full << "N" << full;
    QTest::newRow("case-sensitive") << full << "a" << full;
    QTest::newRow("first of two matches")
        << QStringList{"N", "B", "N", "", "", ""} << "N" << QStringList{"B", "N", "", "", "", ""};
    QTest::newRow("empty name removes the first empty slot")
        << QStringList{"A", "", "C", "", "", ""} << "" << QStringList{"A", "C", "", "", "", ""};
}

void TestRecentFiles::removeRecentFile() {
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QStringList, after);

    setRecentFiles(before);
    TMWFileUtils::RemoveRecentFile(name);
    QCOMPARE(recentFiles(), after);
}

void TestRecentFiles::slotsOfTheListItselfCanBePassed() {
    // The recent-file menu opens a file by handing over its slot.
    setRecentFiles({"A", "B", "C", "D", "E", "F"});
    TMWFileUtils::SaveRecentFile(TMWFileUtils::RecentFiles[3]);
    QCOMPARE(recentFiles(), QStringList({"D", "A", "B", "C", "E", "F"}));
    TMWFileUtils::RemoveRecentFile(TMWFileUtils::RecentFiles[1]);
    QCOMPARE(recentFiles(), QStringList({"D", "B", "C", "E", "F", ""}));
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_mwRecentFiles.moc"
