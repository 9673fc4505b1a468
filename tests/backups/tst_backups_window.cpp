// File > Backups... in the real window: the list (newest first, damaged and
// empty backups said so), looking into a backup beside the open diary, and
// the two restores: the diary changed in memory, the file untouched, and the
// next save's backup holding the state before. A backup that would block (a
// named pipe under its name) neither stops the list nor the window's Close.

#include "app/main/UnitMainForm.h"
#include "backups/BackupsForm.h"
#include "model/DiaryReader.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/PipeWatchdog.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kToday(2026, 3, 12);

TDay &addDay(TDiary &aDiary, QDate aDate, const QString &aThoughts) {
    aDiary.fDB.push_back(std::make_unique<TDay>(FromQDate(aDate)));
    aDiary.fDB.back()->fThoughts = aThoughts;
    return *aDiary.fDB.back();
}

QStringList rowTexts(const QTreeView &aList) {
    QStringList rows;
    const QAbstractItemModel &model = *aList.model();
    for (int i = 0; i < model.rowCount(); ++i) {
        QStringList cells;
        for (int column : {0, 2, 3, 4})
            cells << model.index(i, column).data().toString();
        rows << cells.join(" | ");
    }
    return rows;
}

} // namespace

class TestBackupsWindow : public QObject {
    Q_OBJECT

private slots:
    // The dates as an American user sees them: the locale's, not ISO.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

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
            const QStringList rows = rowTexts(*Find<QTreeView>(aForm, "ListViewBackups"));
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[0],
                     QStringLiteral("Wednesday, March 11, 2026 | 2 | Tuesday, March 10, 2026 | can be read"));
            QVERIFY2(rows[1].startsWith("Monday, March 9, 2026 | 0 | none | damaged ("), qPrintable(rows[1]));
            QCOMPARE(rows[2],
                     QStringLiteral("Saturday, March 7, 2026 | 0 | none | damaged (the file is empty)"));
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
            QVERIFY(Find<QTextBrowser>(aForm, "TextBrowserBackupDay")
                        ->toPlainText()
                        .startsWith("Tuesday, March 10, 2026"));
            QCOMPARE(Find<QLabel>(aForm, "LabelComparison")->text(),
                     QStringLiteral(
                         "Tuesday, March 10, 2026: the open diary differs from the backup in: Thoughts."));
            Find<QPushButton>(aForm, "ButtonRestoreDay")->click();
            QCOMPARE(Find<QLabel>(aForm, "LabelComparison")->text(),
                     QStringLiteral("Tuesday, March 10, 2026: the open diary holds the same as the backup."));
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDay")->isEnabled());

            // The day shown: the backup has none, so restoring empties it.
            calendar.setSelectedDate(kToday);
            QVERIFY(Find<QTextBrowser>(aForm, "TextBrowserBackupDay")->toPlainText().contains("no entry"));
            fAnswerer->PushMessageBox(QMessageBox::Yes);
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
            fAnswerer->PushMessageBox(QMessageBox::No);
            restore->click();
            QCOMPARE(dayOf(*fWindow->Diary(), QDate(2026, 3, 10))->fThoughts, QStringLiteral("now"));
            QVERIFY(!fWindow->GetDialogUpdated());
            fAnswerer->PushMessageBox(QMessageBox::Yes);
            restore->click();
        });
        QCOMPARE(fAnswerer->Texts().size(), 2);
        QVERIFY2(fAnswerer->Texts()[0].startsWith(
                     "Replace every day of the open diary by the 2 days of the backup of 3/11/2026?"),
                 qPrintable(fAnswerer->Texts()[0]));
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

    // Restoring a day the backup holds nothing for empties a filled day:
    // asked first, No the default; only Yes empties it.
    void restoreOfNothingAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("Yes empties the day") << "Yes" << true;
        QTest::newRow("No keeps it") << "No" << false;
        QTest::newRow("Escape keeps it") << "Escape" << false;
    }
    void restoreOfNothingAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, emptied);
        QString asked;
        bool noIsDefault = false;
        inBackupsWindow([&](TBackupsForm &aForm) {
            chooseBackup(aForm, 0); // it holds nothing for today
            Find<TMarkedCalendar>(aForm, "CalendarBackup")->setSelectedDate(kToday);
            fAnswerer->Push([&](QWidget *aDialog) {
                auto *box = qobject_cast<QMessageBox *>(aDialog);
                if (!box) {
                    aDialog->close();
                    return;
                }
                asked = box->text();
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                if (answer == "Escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            Find<QPushButton>(aForm, "ButtonRestoreDay")->click();
            QCOMPARE(Find<QPushButton>(aForm, "ButtonRestoreDay")->isEnabled(), !emptied);
        });
        QCOMPARE(asked,
                 QStringLiteral("The backup holds nothing for 3/12/2026. Empty this day in the open diary?"));
        QVERIFY(noIsDefault);
        QCOMPARE(dayOf(*fWindow->Diary(), kToday)->fThoughts, emptied ? QString() : QStringLiteral("today"));
        QCOMPARE(Find<QPlainTextEdit>(*fWindow, "RichEditThoughts")->toPlainText(),
                 emptied ? QString() : QStringLiteral("today"));
        QCOMPARE(fWindow->GetDialogUpdated(), emptied);
    }

    // A named pipe under a backup's name would block whatever opened it:
    // it is listed as no file and never opened, every other backup is
    // summarised, choosing it reads nothing, and Close returns.
    void blockingBackupIsNotAFile() {
        const QString pipe = backupFile(QDate(2026, 3, 10));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const TPipeWatchdog watchdog(pipe);
        inBackupsWindow([](TBackupsForm &aForm) {
            aForm.WaitForSummaries();
            const QStringList rows = rowTexts(*Find<QTreeView>(aForm, "ListViewBackups"));
            QCOMPARE(rows.size(), 4);
            QCOMPARE(rows[0],
                     QStringLiteral("Wednesday, March 11, 2026 | 2 | Tuesday, March 10, 2026 | can be read"));
            QCOMPARE(rows[1], QStringLiteral("Tuesday, March 10, 2026 |  |  | not a file"));
            QVERIFY2(rows[2].startsWith("Monday, March 9, 2026 | 0 | none | damaged ("), qPrintable(rows[2]));
            QCOMPARE(rows[3],
                     QStringLiteral("Saturday, March 7, 2026 | 0 | none | damaged (the file is empty)"));
            chooseBackup(aForm, 1);
            QVERIFY2(Find<QLabel>(aForm, "LabelBackup")->text().contains("is not a file"),
                     qPrintable(Find<QLabel>(aForm, "LabelBackup")->text()));
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDay")->isEnabled());
            QVERIFY(!Find<QPushButton>(aForm, "ButtonRestoreDiary")->isEnabled());
        });
        QVERIFY2(!watchdog.Fired(), "the backups window waited on the pipe");
        QVERIFY(!fWindow->GetDialogUpdated());
    }

    // In panes too narrow for a day's table, a line ends only where a word
    // does: a long word widens its column (the pane scrolls) and is never
    // broken inside.
    void comparisonBreaksLinesBetweenWords() {
        TDiary older;
        TDay &day = addDay(older, kToday, "Talked through the onboarding of the newcomers");
        TTask &task = AddTask(day);
        task.fTask = "Onboarding";
        task.fNotes = "Conversation about responsibilities, documentation and expectations";
        AddConversation(day).fTitle = "Conversation";
        WriteDiaryFile(backupFile(QDate(2026, 3, 8)), older);
        QStringList broken;
        int lines = 0;
        inBackupsWindow([&](TBackupsForm &aForm) {
            aForm.resize(520, 600);
            chooseBackup(aForm, 2); // of the 8th
            Find<TMarkedCalendar>(aForm, "CalendarBackup")->setSelectedDate(kToday);
            QCoreApplication::processEvents();
            auto *pane = Find<QTextBrowser>(aForm, "TextBrowserBackupDay");
            QVERIFY(pane->toPlainText().contains("Onboarding"));
            QVERIFY2(pane->width() < 300, qPrintable(QString::number(pane->width())));
            QTextDocument &document = *pane->document();
            document.documentLayout()->documentSize(); // laid out at the pane's width
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                const QString text = block.text();
                const QTextLayout &layout = *block.layout();
                for (int i = 1; i < layout.lineCount(); ++i) {
                    ++lines;
                    const int start = layout.lineAt(i).textStart();
                    if (start > 0 && !text[start - 1].isSpace())
                        broken << text.left(start) + u'|' + text.mid(start);
                }
            }
        });
        QVERIFY(lines > 0); // the texts did wrap
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(" / ")));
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

    static void chooseBackup(TBackupsForm &aForm, int aRow) {
        auto *list = Find<QTreeView>(aForm, "ListViewBackups");
        list->setCurrentIndex(list->model()->index(aRow, 0));
    }

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    std::unique_ptr<TmainForm> fWindow;
    QByteArray fDiaryBytes;
};

QTEST_MAIN(TestBackupsWindow)
#include "tst_backups_window.moc"
