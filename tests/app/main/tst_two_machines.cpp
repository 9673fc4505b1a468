// One diary kept on two machines through a file-sync tool, played through
// the real windows: two copies of the diary in two folders, each changed and
// saved by its own window, the tool's sync played by copying one machine's
// file into the other's folder as a conflict copy; opening the diary offers
// the copy, the merge window takes it in, and the save holds every day of
// both machines.

#include "app/main/UnitMainForm.h"
#include "backups/MergeForm.h"
#include "common/DiaryFileTexts.h"
#include "model/DiaryReader.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/app/main/WindowTestBench.h"
#include "tests/support/DialogHelper.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kCopyName = QStringLiteral("Diary.sync-conflict-20260312-103000-DESKTOP.Maplewick");

// The thoughts of each day of March the file holds ("11:x 12:y").
QString savedDays(const QString &aFileName) {
    TDiary diary;
    if (!ReadDiaryFile(aFileName, diary))
        return QStringLiteral("<unreadable>");
    QStringList days;
    for (const auto &day : diary.fDB)
        days << QStringLiteral("%1:%2").arg(ToQDate(day->fDate).day()).arg(day->fThoughts);
    return days.join(QLatin1Char(' '));
}

void typeThought(QWidget &aWindow, const QString &aText) {
    auto *edit = Find<QPlainTextEdit>(aWindow, "RichEditThoughts");
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, aText);
}

void setModified(const QString &aFileName, const QDateTime &aWhen) {
    QFile file(aFileName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(aWhen, QFileDevice::FileModificationTime));
}

} // namespace

class TestTwoMachines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void conflictCopyMergedAtOpen_data();
    void conflictCopyMergedAtOpen();
    void mergedCopyIsNotOfferedAgain();
    void damagedCopyIsNamedAndLeftAlone();
    void changedFileMergedAtSave_data();
    void changedFileMergedAtSave();

private:
    // Both machines start from the same diary (11 and 12 March), synced an
    // hour ago; each window adds to a day of its own and saves. The
    // desktop's file then reaches the laptop's folder as a conflict copy.
    void workOnBothMachines(const QString &aLaptopAdds, const QString &aDesktopAdds);
    QString laptop() const { return fBench->Path(QStringLiteral("laptop/Diary.Maplewick")); }
    QString copy() const { return fBench->Path(QStringLiteral("laptop/") + kCopyName); }
    // Answers the merge window: settles the day with conflicts by aRadio
    // (none: left as it is), then clicks aButton.
    void answerMergeWindow(const QString &aRadio, const char *aButton);

    std::unique_ptr<TWindowTestBench> fBench;
    TDialogAnswerer *fAnswerer = nullptr;
    QStringList fMergeListed; // the merge window's list, as it showed
};

void TestTwoMachines::init() {
    fBench = std::make_unique<TWindowTestBench>();
    fAnswerer = &fBench->Answerer();
    fMergeListed.clear();
}

void TestTwoMachines::cleanup() {
    fBench->Check();
    fBench.reset();
}

void TestTwoMachines::workOnBothMachines(const QString &aLaptopAdds, const QString &aDesktopAdds) {
    QVERIFY(QDir(fBench->Folder()).mkdir(QStringLiteral("laptop")));
    QVERIFY(QDir(fBench->Folder()).mkdir(QStringLiteral("desktop")));
    const QString desktop = fBench->Path(QStringLiteral("desktop/Diary.Maplewick"));
    TDiary start;
    for (int day : {11, 12}) {
        start.fDB.push_back(std::make_unique<TDay>(At(2026, 3, day)));
        start.fDB.back()->fThoughts = QStringLiteral("both");
    }
    WriteDiaryFile(laptop(), start);
    setModified(laptop(), QDateTime::currentDateTime().addSecs(-3600));
    QVERIFY(QFile::copy(laptop(), desktop));
    setModified(desktop, QFileInfo(laptop()).lastModified());

    // Each machine's window shows 12 March, today; a change to 11 March is
    // made on the day before.
    const auto work = [](const QString &aFileName, const QString &aAdds) {
        TmainForm window(FixedClock(), nullptr, aFileName);
        const auto [day, text] =
            std::pair(aAdds.section(QLatin1Char(':'), 0, 0).toInt(), aAdds.section(QLatin1Char(':'), 1));
        if (day == 11)
            Find<QAction>(window, "MenuItemPreviousDay")->trigger();
        typeThought(window, text);
        Find<QAction>(window, "MenuItemSave")->trigger();
        QVERIFY(!window.GetDialogUpdated());
        QVERIFY(window.close());
    };
    work(laptop(), aLaptopAdds);
    work(desktop, aDesktopAdds);
    // The sync tool keeps the laptop's file and puts the desktop's beside
    // it, as it was written there.
    QVERIFY(QFile::copy(desktop, copy()));
    setModified(copy(), QFileInfo(desktop).lastModified());
}

void TestTwoMachines::answerMergeWindow(const QString &aRadio, const char *aButton) {
    fAnswerer->Push([this, aRadio, aButton](QWidget *aDialog) {
        auto *form = qobject_cast<QDialog *>(aDialog);
        if (!form || aDialog->objectName() != QLatin1String("FormMerge")) {
            QFAIL("the merge window did not show");
            return;
        }
        if (!aRadio.isEmpty())
            aDialog->findChild<QRadioButton *>(aRadio)->click();
        const auto *list = aDialog->findChild<QTreeWidget *>(QStringLiteral("ListViewMergeDays"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            fMergeListed << list->topLevelItem(i)->text(1);
        aDialog->findChild<QPushButton *>(QString::fromLatin1(aButton))->click();
    });
}

void TestTwoMachines::conflictCopyMergedAtOpen_data() {
    QTest::addColumn<QString>("laptopAdds");
    QTest::addColumn<QString>("desktopAdds");
    QTest::addColumn<QString>("radio"); // the choice for a day with conflicts
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("days of their own")
        << "12: laptop"
        << "11: desktop"
        << "" << QStringList{"the other's", "this machine's"} << "11:both desktop 12:both laptop";
    QTest::newRow("one day on both, both kept") << "12: laptop"
                                                << "12: desktop"
                                                << "RadioMergeBoth" << QStringList{"1 conflict: both"}
                                                << "11:both 12:both laptop\n----------\nboth desktop";
    QTest::newRow("one day on both, the other's")
        << "12: laptop"
        << "12: desktop"
        << "RadioMergeTheirs" << QStringList{"1 conflict: the other's"} << "11:both 12:both desktop";
}

void TestTwoMachines::conflictCopyMergedAtOpen() {
    QFETCH(QString, laptopAdds);
    QFETCH(QString, desktopAdds);
    QFETCH(QString, radio);
    QFETCH(QStringList, listed);
    QFETCH(QString, saved);
    workOnBothMachines(laptopAdds, desktopAdds);
    const QByteArray copyBytes = FileBytes(copy());

    // Back on the laptop: opening the diary offers the copy.
    fAnswerer->PushMessageBoxButton(QStringLiteral("&Merge..."));
    answerMergeWindow(radio, "ButtonMerge");
    TmainForm window(FixedClock(), nullptr, laptop());
    QVERIFY(fAnswerer->Idle());
    QVERIFY2(fAnswerer->Texts().value(0).contains(kCopyName), qPrintable(fAnswerer->Texts().join('|')));
    QCOMPARE(fMergeListed, listed);
    // Merged in memory only: the diary is marked changed, its file as it was.
    QVERIFY(window.GetDialogUpdated());
    const QString laptopSaved = savedDays(laptop());
    QVERIFY(!laptopSaved.contains(QLatin1String("desktop")));

    Find<QAction>(window, "MenuItemSave")->trigger();
    QCOMPARE(savedDays(laptop()), saved);
    // Today's backup holds the laptop's file as it was before the merge.
    QCOMPARE(savedDays(fBench->Path(QStringLiteral("laptop/2026-03-12--Diary.Maplewick"))), laptopSaved);
    // The copy is left as it was, for the user to delete.
    QCOMPARE(FileBytes(copy()), copyBytes);
    QVERIFY(window.close());
}

void TestTwoMachines::mergedCopyIsNotOfferedAgain() {
    workOnBothMachines(QStringLiteral("12: laptop"), QStringLiteral("11: desktop"));
    {
        fAnswerer->PushMessageBoxButton(QStringLiteral("&Merge..."));
        answerMergeWindow({}, "ButtonMerge");
        TmainForm window(FixedClock(), nullptr, laptop());
        Find<QAction>(window, "MenuItemSave")->trigger();
        QVERIFY(window.close());
    }
    const QByteArray merged = FileBytes(laptop());
    // Opened again with the copy still beside it: no question.
    TmainForm window(FixedClock(), nullptr, laptop());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 1);
    QVERIFY(!window.GetDialogUpdated());
    QVERIFY(window.close());
    QCOMPARE(FileBytes(laptop()), merged);
}

void TestTwoMachines::damagedCopyIsNamedAndLeftAlone() {
    workOnBothMachines(QStringLiteral("12: laptop"), QStringLiteral("11: desktop"));
    // A second copy, cut short on its way.
    const QString damaged =
        fBench->Path(QStringLiteral("laptop/Diary (conflicted copy 2026-03-12 103100).Maplewick"));
    const QByteArray whole = FileBytes(copy());
    QVERIFY(WriteFileBytes(damaged, whole.left(whole.size() / 2)));

    // Not now: nothing changes, and the damaged one is named.
    fAnswerer->PushMessageBoxButton(QStringLiteral("&Not Now"));
    TmainForm window(FixedClock(), nullptr, laptop());
    QVERIFY(fAnswerer->Idle());
    const QString asked = fAnswerer->Texts().value(0);
    QVERIFY2(asked.contains(kCopyName) && asked.contains(QStringLiteral("These can not be merged")) &&
                 asked.contains(QFileInfo(damaged).fileName()),
             qPrintable(asked));
    QVERIFY(!window.GetDialogUpdated());
    QCOMPARE(FileBytes(damaged), whole.left(whole.size() / 2));
    QVERIFY(window.close());
}

void TestTwoMachines::changedFileMergedAtSave_data() {
    QTest::addColumn<bool>("savedBefore"); // the laptop saved once today: its backup is the base
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("saved");
    QTest::newRow("against today's backup") << true << kMergeButton << "11:both desktop 12:both laptop more";
    // Without a base both days differ, and each keeps both texts.
    QTest::newRow("without a base")
        << false << "Cancel"
        << "11:both\n----------\nboth desktop 12:both laptop more\n----------\nboth";
}

void TestTwoMachines::changedFileMergedAtSave() {
    QFETCH(bool, savedBefore);
    QFETCH(QString, defaultButton);
    QFETCH(QString, saved);
    // The desktop's diary, grown from the same start, is ready to arrive.
    workOnBothMachines(QStringLiteral("12: laptop"), QStringLiteral("11: desktop"));
    const QString desktop = fBench->Path(QStringLiteral("desktop/Diary.Maplewick"));
    QVERIFY(QFile::remove(copy()));
    if (!savedBefore) {
        // As if the laptop had never saved today: its file is the start.
        QVERIFY(QFile::remove(fBench->Path(QStringLiteral("laptop/2026-03-12--Diary.Maplewick"))));
        QVERIFY(QFile::remove(laptop()));
        QVERIFY(QFile::copy(fBench->Path(QStringLiteral("desktop/2026-03-12--Diary.Maplewick")), laptop()));
    }
    TmainForm window(FixedClock(), nullptr, laptop());
    if (!savedBefore)
        typeThought(window, QStringLiteral(" laptop"));
    typeThought(window, QStringLiteral(" more"));

    // The sync tool brings the desktop's save in place of the laptop's file.
    QVERIFY(QFile::remove(laptop()));
    QVERIFY(QFile::copy(desktop, laptop()));
    const QByteArray desktopBytes = FileBytes(laptop());

    QString asked;
    QString defaultShown;
    fAnswerer->Push([&](QWidget *aDialog) {
        auto *box = qobject_cast<QMessageBox *>(aDialog);
        QVERIFY(box);
        asked = box->text();
        defaultShown = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == kMergeButton)
                button->click();
    });
    answerMergeWindow({}, "ButtonMerge");
    Find<QAction>(window, "MenuItemSave")->trigger();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(asked, ChangedOnDiskText(laptop(), true));
    QCOMPARE(defaultShown, defaultButton);
    // Merged, not yet saved: the file is the desktop's still.
    QVERIFY(window.GetDialogUpdated());
    QCOMPARE(FileBytes(laptop()), desktopBytes);

    // The next save asks nothing: the file holds nothing the diary lacks.
    Find<QAction>(window, "MenuItemSave")->trigger();
    QVERIFY(!window.GetDialogUpdated());
    QCOMPARE(savedDays(laptop()), saved);
    QCOMPARE(FileBytes(fBench->Path(QStringLiteral("laptop/2026-03-12--Diary.Maplewick"))), desktopBytes);
    QVERIFY(window.close());
}

QTEST_MAIN(TestTwoMachines)
#include "tst_two_machines.moc"
