// The merge window over a diary of another machine read from its file: the
// days the two hold differently listed with how each is merged, a day with
// conflicts settled by the user's choice (this machine's, the other's, both)
// in the merged day shown and in the merge taken; a file that can not be read
// whole is left alone, and a diary merged before brings nothing more.

#include "backups/MergeForm.h"
#include "merge/CopyMerge.h"
#include "merge/MergedText.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "tests/support/WriteFaults.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kFirst(2026, 12, 1);

// Thoughts by day of December: "1:a 3:c" ("" in a day's place: no day).
std::unique_ptr<TDiary> diaryOf(const QStringList &aThoughts) {
    auto diary = std::make_unique<TDiary>();
    for (qsizetype i = 0; i < aThoughts.size(); ++i) {
        if (aThoughts[i].isEmpty())
            continue;
        diary->fDB.push_back(std::make_unique<TDay>(FromQDate(kFirst.addDays(i))));
        diary->fDB.back()->fThoughts = aThoughts[i];
    }
    return diary;
}

QString thoughtsOn(const TDiary &aDiary, int aDay) {
    for (const auto &day : aDiary.fDB)
        if (ToQDate(day->fDate) == kFirst.addDays(aDay - 1))
            return day->fThoughts;
    return QStringLiteral("(none)");
}

QStringList rows(const QTreeWidget &aList) {
    QStringList texts;
    for (int i = 0; i < aList.topLevelItemCount(); ++i)
        texts << aList.topLevelItem(i)->text(0).section(QLatin1Char(','), 1, 1).trimmed() + " | " +
                     aList.topLevelItem(i)->text(1);
    return texts;
}

} // namespace

class TestMergeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init();
    void daysListed();
    void choiceSettlesTheDay_data();
    void choiceSettlesTheDay();
    void fileNotReadWhole_data();
    void fileNotReadWhole();
    void mergedBeforeBringsNothing();

private:
    TOtherDiary prepare(const TDiary &aOurs) const {
        const TBaseCandidate base{
            .fileName = {}, .diary = fBase.get(), .written = QDateTime(QDate(2026, 11, 30), QTime(9, 0))};
        return PrepareOtherDiary(fOtherFile, aOurs, {}, std::span(&base, 1));
    }

    std::unique_ptr<QTemporaryDir> fDir;
    QString fOtherFile;
    std::unique_ptr<TDiary> fBase;
    std::unique_ptr<TDiary> fOurs;
};

void TestMergeWindow::init() {
    fDir = std::make_unique<QTemporaryDir>();
    // Day 1 changed here, day 2 there, day 3 on both differently, day 4
    // added there, day 5 deleted there and unchanged here.
    fBase = diaryOf({"a", "b", "c", "", "e"});
    fOurs = diaryOf({"a here", "b", "c here", "", "e"});
    fOtherFile = fDir->filePath("Diary.sync-conflict-20261221-093000-ABCDEFG.Maplewick");
    WriteDiaryFile(fOtherFile, *diaryOf({"a", "b there", "c there", "d there", ""}));
}

void TestMergeWindow::daysListed() {
    const TOtherDiary other = prepare(*fOurs);
    QVERIFY(other.problem.isEmpty());
    QVERIFY(other.BringsChanges());
    TMergeForm form(*fOurs, other);
    auto *list = form.findChild<QTreeWidget *>("ListViewMergeDays");
    QCOMPARE(rows(*list), QStringList({"December 1 | this machine's", "December 2 | the other's",
                                       "December 3 | 1 conflict: both", "December 4 | the other's",
                                       "December 5 | deleted, as in the other diary"}));
    // The day shown first is the one with the conflict, its choice open.
    QCOMPARE(list->currentItem(), list->topLevelItem(2));
    QVERIFY(form.findChild<QRadioButton *>("RadioMergeBoth")->isChecked());
    QVERIFY(form.findChild<QLabel *>("LabelMergeSummary")
                ->text()
                .startsWith("4 days merged without a conflict, 1 day "
                            "with conflicts"));
    // A day without a conflict offers no choice.
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!form.findChild<QRadioButton *>("RadioMergeOurs")->isEnabled());
    QVERIFY(form.findChild<QTextBrowser *>("TextBrowserMergedDay")->toPlainText().contains("b there"));
}

void TestMergeWindow::choiceSettlesTheDay_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("this machine's") << "RadioMergeOurs"
                                    << "1 conflict: this machine's"
                                    << "c here";
    QTest::newRow("the other's") << "RadioMergeTheirs"
                                 << "1 conflict: the other's"
                                 << "c there";
    QTest::newRow("both") << "RadioMergeBoth"
                          << "1 conflict: both" << JoinTexts("c here", "c there");
}

void TestMergeWindow::choiceSettlesTheDay() {
    QFETCH(QString, radio);
    QFETCH(QString, listed);
    QFETCH(QString, kept);
    const TOtherDiary other = prepare(*fOurs);
    TMergeForm form(*fOurs, other);
    form.show();
    auto *button = form.findChild<QRadioButton *>(radio);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    QVERIFY(button->isChecked());
    const auto *list = form.findChild<QTreeWidget *>("ListViewMergeDays");
    QCOMPARE(list->topLevelItem(2)->text(1), listed);
    const QString shown = form.findChild<QTextBrowser *>("TextBrowserMergedDay")->toPlainText();
    for (const QString &line : kept.split('\n'))
        QVERIFY2(shown.contains(line), qPrintable(shown));

    const TMergeOutcome<TDiary> merged = form.Merged();
    QCOMPARE(merged.OpenConflicts(), 0);
    QCOMPARE(thoughtsOn(merged.merged, 1), QString("a here"));
    QCOMPARE(thoughtsOn(merged.merged, 2), QString("b there"));
    QCOMPARE(thoughtsOn(merged.merged, 3), kept);
    QCOMPARE(thoughtsOn(merged.merged, 4), QString("d there"));
    QCOMPARE(thoughtsOn(merged.merged, 5), QString("(none)"));
    // The open diary is left as it was.
    QCOMPARE(thoughtsOn(*fOurs, 3), QString("c here"));
}

void TestMergeWindow::fileNotReadWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        WriteDiary(buffer, *diaryOf({"a"}));
    }
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("cut short") << whole.left(whole.size() - 3) << "";
    QByteArray newer = whole;
    newer[0] = char(99); // the version comes first
    QTest::newRow("of a newer version") << newer << "";
}

void TestMergeWindow::fileNotReadWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QVERIFY(WriteFileBytes(fOtherFile, bytes));
    const TOtherDiary other = prepare(*fOurs);
    QVERIFY(!other.problem.isEmpty());
    if (!problem.isEmpty())
        QCOMPARE(other.problem, problem);
    QVERIFY(!other.diary);
    QVERIFY(!other.BringsChanges());
    QCOMPARE(FileBytes(fOtherFile), bytes);
}

void TestMergeWindow::mergedBeforeBringsNothing() {
    // The same conflict copy offered again after its merge was saved.
    const TOtherDiary other = prepare(*fOurs);
    TMergeOutcome<TDiary> merged = TMergeForm(*fOurs, other).Merged();
    const TOtherDiary again = prepare(merged.merged);
    QVERIFY(again.problem.isEmpty());
    QVERIFY(!again.BringsChanges());
}

QTEST_MAIN(TestMergeWindow)
#include "tst_merge_window.moc"
