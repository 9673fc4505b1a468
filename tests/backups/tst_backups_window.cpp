// File > Backups... in the real window: the list (newest first, damaged and
// empty backups said so), looking into a backup beside the open diary, and
// the two restores: the diary changed in memory, the file untouched, and the
// next save's backup holding the state before.

#include "app/main/UnitMainForm.h"
#include "backups/BackupsForm.h"
#include "model/DiaryReader.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kToday(2026, 3, 12);

TDay &addDay(TDiary &aDiary, QDate aDate, const QString &aThoughts) {
    aDiary.fDB.push_back(std::make_unique<TDay>(FromQDate(aDate)));
    aDiary.fDB.back()->fThoughts = aThoughts;
    return *aDiary.fDB.back();
}

QStringList rowTexts(const QTreeWidget &aList) {
    QStringList rows;
    for (int i = 0; i < aList.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column : {0, 2, 3, 4})
            cells << aList.topLevelItem(i)->text(column);
        rows << cells.join(" | ");
    }
    return rows;
}

} // namespace

class TestBackupsWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ClearSettings();
        fDir = std::make_unique<QTemporaryDir>();
        fAnswerer = std::make_unique<TDialogAnswerer>();
        // Today's diary, a backup of yesterday with an older 10th, a damaged
        // backup and an empty one.
        TDiary diary;
        addDay(diary, QDate(2026, 3, 10), "now");
        addDay(diary, kToday, "today");
        WriteDiaryFile(diaryFile(), diary);
        fDiaryBytes = FileBytes(diaryFile());
        TDiary yesterday;
        addDay(yesterday, QDate(2026, 3, 5), "fifth");
        addDay(yesterday, QDate(2026, 3, 10), "as on the 11th");
        WriteDiaryFile(backupFile(QDate(2026, 3, 11)), yesterday);
        QVERIFY(WriteFileBytes(backupFile(QDate(2026, 3, 9)), FileBytes(diaryFile()).left(60)));
        QVERIFY(WriteFileBytes(backupFile(QDate(2026, 3, 7)), QByteArray()));
        StoreSettings(diaryFile(), {});
        fWindow = std::make_unique<TmainForm>(FixedClock());
    }
    void cleanup() {
        QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
        QVERIFY(fAnswerer->Idle());
        fWindow.reset();
        fAnswerer.reset();
    }

    void listShowsTheBackupsNewestFirst() {
        inBackupsWindow([](TBackupsForm &aForm) {
            aForm.WaitForSummaries();
            const QStringList rows = rowTexts(*Find<QTreeWidget>(aForm, "ListViewBackups"));
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[0], QStringLiteral("2026-03-11 Wednesday | 2 | 2026-03-10 Tuesday | can be read"));
            QVERIFY2(rows[1].startsWith("2026-03-09 Monday | 0 | none | damaged ("), qPrintable(rows[1]));
            QCOMPARE(rows[2], QStringLiteral("2026-03-07 Saturday | 0 | none | damaged (the file is empty)"));
            // Nothing chosen yet: nothing to restore.
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDay")->isEnabled());
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDiary")->isEnabled());
        });
        QVERIFY(!fWindow->GetDialogUpdated());
    }

    // Choose a backup and a date: both days side by side, what differs said;
    // restore that day, then the day shown.
    void lookIntoABackupAndRestoreDays() {
        inBackupsWindow([this](TBackupsForm &aForm) {
            chooseBackup(aForm, 0);
            auto &calendar = *Find<TMarkedCalendar>(aForm, "CalendarBackup");
            QVERIFY(calendar.MarkOf(QDate(2026, 3, 5)).filled);
            QVERIFY(calendar.MarkOf(QDate(2026, 3, 10)).filled);
            QVERIFY(!calendar.MarkOf(kToday).filled);
            calendar.setSelectedDate(QDate(2026, 3, 10));
            QVERIFY(
                Find<QTextBrowser>(aForm, "TextBrowserBackupDay")->toPlainText().contains("as on the 11th"));
            QVERIFY(Find<QTextBrowser>(aForm, "TextBrowserDiaryDay")->toPlainText().contains("now"));
            QCOMPARE(
                Find<QLabel>(aForm, "LabelComparison")->text(),
                QStringLiteral("2026-03-10 Tuesday: the open diary differs from the backup in: Thoughts."));
            Find<QPushButton>(aForm, "ButtonRestoreDay")->click();
            QCOMPARE(Find<QLabel>(aForm, "LabelComparison")->text(),
                     QStringLiteral("2026-03-10 Tuesday: the open diary holds the same as the backup."));
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDay")->isEnabled());

            // The day shown: the backup has none, so restoring empties it.
            calendar.setSelectedDate(kToday);
            QVERIFY(Find<QTextBrowser>(aForm, "TextBrowserBackupDay")->toPlainText().contains("no entry"));
            Find<QPushButton>(aForm, "ButtonRestoreDay")->click();
            QCOMPARE(Find<QPlainTextEdit>(*fWindow, "RichEditThoughts")->toPlainText(), QString());
        });
        const TDiary &diary = *fWindow->Diary();
        QCOMPARE(dayOf(diary, QDate(2026, 3, 10))->fThoughts, QStringLiteral("as on the 11th"));
        QCOMPARE(dayOf(diary, kToday)->fThoughts, QString());
        QVERIFY(!dayOf(diary, QDate(2026, 3, 5))); // only the days chosen
        // Changed, not saved: the file is as it was, until the user saves.
        QVERIFY(fWindow->GetDialogUpdated());
        QCOMPARE(FileBytes(diaryFile()), fDiaryBytes);

        Find<QAction>(*fWindow, "MenuItemSave")->trigger();
        QVERIFY(!fWindow->GetDialogUpdated());
        QCOMPARE(FileBytes(backupFile(kToday)), fDiaryBytes); // the state before the restore
        TDiary saved;
        QVERIFY(ReadDiaryFile(diaryFile(), saved));
        QCOMPARE(dayOf(saved, QDate(2026, 3, 10))->fThoughts, QStringLiteral("as on the 11th"));
    }

    void restoreTheWholeDiaryAfterAQuestion() {
        inBackupsWindow([this](TBackupsForm &aForm) {
            chooseBackup(aForm, 0);
            auto *restore = Find<QPushButton>(aForm, "ButtonRestoreDiary");
            QVERIFY(restore->isEnabled());
            answerNestedQuestion(QMessageBox::No);
            restore->click();
            QCOMPARE(dayOf(*fWindow->Diary(), QDate(2026, 3, 10))->fThoughts, QStringLiteral("now"));
            QVERIFY(!fWindow->GetDialogUpdated());
            answerNestedQuestion(QMessageBox::Yes);
            restore->click();
        });
        QCOMPARE(fNestedTexts.size(), 2);
        QVERIFY2(fNestedTexts[0].startsWith(
                     "Replace every day of the open diary by the 2 days of the backup of 2026-03-11?"),
                 qPrintable(fNestedTexts[0]));
        const TDiary &diary = *fWindow->Diary();
        QCOMPARE(dayOf(diary, QDate(2026, 3, 5))->fThoughts, QStringLiteral("fifth"));
        QCOMPARE(dayOf(diary, QDate(2026, 3, 10))->fThoughts, QStringLiteral("as on the 11th"));
        // The day shown stays shown, as the backup has it (none: empty).
        QCOMPARE(fWindow->CurrentDay(), dayOf(diary, kToday));
        QCOMPARE(Find<QPlainTextEdit>(*fWindow, "RichEditThoughts")->toPlainText(), QString());
        QVERIFY(fWindow->GetDialogUpdated());
        QCOMPARE(FileBytes(diaryFile()), fDiaryBytes);
    }

    // A damaged backup can be looked into as far as it reads, not restored whole.
    void damagedBackupIsNotRestoredWhole() {
        inBackupsWindow([this](TBackupsForm &aForm) {
            chooseBackup(aForm, 1);
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDiary")->isEnabled());
            QVERIFY(Find<QLabel>(aForm, "LabelBackup")->text().contains("is damaged"));
            chooseBackup(aForm, 2);
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDiary")->isEnabled());
        });
        QVERIFY(!fWindow->GetDialogUpdated());
    }

    void newDiaryHasNoBackups() {
        Find<QAction>(*fWindow, "MenuItemNew")->trigger();
        fAnswerer->PushMessageBox(QMessageBox::Ok);
        Find<QAction>(*fWindow, "MenuItemBackups")->trigger();
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(fAnswerer->Texts(),
                 QStringList{"This diary has not been saved yet, so there are no backups of it."});
    }

private:
    QString diaryFile() const { return fDir->filePath("Diary.Maplewick"); }
    QString backupFile(QDate aDate) const {
        return TMWFileUtils::BackupFileName(diaryFile(), FromQDate(aDate));
    }
    static const TDay *dayOf(const TDiary &aDiary, QDate aDate) {
        for (const auto &day : aDiary.fDB)
            if (ToQDate(day->fDate) == aDate)
                return day.get();
        return nullptr;
    }

    // Opens File > Backups... and runs aLook in it, then closes it.
    void inBackupsWindow(const std::function<void(TBackupsForm &)> &aLook) {
        bool shown = false;
        fAnswerer->Push([&](QWidget *aDialog) {
            auto *form = dynamic_cast<TBackupsForm *>(aDialog);
            if (!form) {
                aDialog->close();
                return;
            }
            shown = true;
            aLook(*form);
            Find<QPushButton>(*form, "ButtonClose")->click();
        });
        Find<QAction>(*fWindow, "MenuItemBackups")->trigger();
        QVERIFY(fAnswerer->Idle());
        QVERIFY(shown);
        QVERIFY(!fWindow->Busy());
    }

    // A question asked from within the backups window, which the answerer
    // is busy with: its own timer answers it.
    void answerNestedQuestion(QMessageBox::StandardButton aButton) {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer, aButton] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer->deleteLater();
            timer->stop();
            fNestedTexts << box->text();
            box->button(aButton)->click();
        });
        timer->start(10);
    }

    static void chooseBackup(TBackupsForm &aForm, int aRow) {
        auto *list = Find<QTreeWidget>(aForm, "ListViewBackups");
        list->setCurrentItem(list->topLevelItem(aRow));
    }

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    std::unique_ptr<TmainForm> fWindow;
    QByteArray fDiaryBytes;
    QStringList fNestedTexts;
};

QTEST_MAIN(TestBackupsWindow)
#include "tst_backups_window.moc"
