// The Export and Import menu commands in the real window: the dialogs as each
// command prepares them, the files written for the month in the date picker
// (compared with what the exchange library writes for the same days), what
// was typed last being part of an export, and the task import's messages,
// question, failures and changed flag.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "utils/DiaryFolder.h"

#include "exchange/DaySelection.h"
#include "exchange/HealthValuesCsv.h"
#include "exchange/MonthReport.h"
#include "model/DiaryReader.h"

#include <QAction>
#include <QBuffer>
#include <QDateTimeEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

enum class Export { MonthReport, HealthValues };

const QDate kShownDate(2025, 3, 20);
const QDate kImportDate(2025, 3, 7);
const QString kSaveQuestion = QStringLiteral("Do you want to save the file?");
const QString kLayoutMessage = QStringLiteral(
    "The CSV file must be structured as follows: Task; Start date and time; End date and time; Note. "
    "First line is not read because it is the header!");
const QString kImportQuestion =
    QStringLiteral("Should only the end date time be taken into account and start date time ignored?");

void trigger(QWidget &aWindow, Export aKind) {
    Find<QAction>(aWindow, aKind == Export::MonthReport
                               ? "MenuItemExportSelectedMonthAsTextfile"
                               : "MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1")
        ->trigger();
}

void triggerImport(QWidget &aWindow) {
    Find<QAction>(aWindow, "MenuItemImportTasksFromACSVFile")->trigger();
}

// What the exchange library writes for the month of aMonth in aDiary.
QByteArray libraryExport(Export aKind, const TDiary &aDiary, QDate aMonth) {
    TDaySelection days;
    SearchActualMonth(aDiary, days, aMonth.year(), aMonth.month());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (aKind == Export::MonthReport)
        WriteMonthReport(buffer, days);
    else
        WriteHealthValues(buffer, days);
    return buffer.data();
}

TTask &addTask(TDay &aDay, QTime aFrom, QTime aTo, const QString &aTitle, const QString &aNotes) {
    TTask &task = AddTask(aDay);
    task.fFromTime = FromQTime(aFrom);
    task.fToTime = FromQTime(aTo);
    task.fTask = aTitle;
    task.fNotes = aNotes;
    return task;
}

// February to April 2025: an export of March holds the 7th and the 20th only.
TDiary monthsDiary() {
    TDiary diary;
    const auto add = [&diary](int aMonth, int aDay) -> TDay & {
        diary.fDB.push_back(std::make_unique<TDay>(At(2025, aMonth, aDay)));
        return *diary.fDB.back();
    };
    add(2, 28).fThoughts = QStringLiteral("February");
    TDay &full = add(3, 7);
    full.fTemperatureAtMorning = 36.6;
    full.fHeartArrhythmiaSymbolAppearsAtLunch = true;
    addTask(full, QTime(14, 30), QTime(15, 0), QStringLiteral("Dentist"), QStringLiteral("Bring card"));
    full.fThoughts = QStringLiteral("Line one\r\nline two");
    add(3, 20);
    add(4, 1).fThoughts = QStringLiteral("April");
    return diary;
}

// One day with a task numbered 4, the task counter at 4.
TDiary importDiary() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(FromQDate(kImportDate)));
    TDay &day = *diary.fDB.back();
    day.fLastTaskID = 3;
    addTask(day, QTime(8, 0), QTime(9, 0), QStringLiteral("Existing"), QString());
    return diary;
}

// Every task of the diary as "date #id from-to title|notes", sorted.
QStringList taskTexts(const TDiary &aDiary) {
    QStringList texts;
    for (const auto &day : aDiary.fDB)
        for (const auto &task : day->fTasks)
            texts << QStringLiteral("%1 #%2 %3-%4 %5|%6")
                         .arg(ToQDate(day->fDate).toString(Qt::ISODate))
                         .arg(task->fID)
                         .arg(ToQTime(task->fFromTime).toString(QStringLiteral("HH:mm:ss")),
                              ToQTime(task->fToTime).toString(QStringLiteral("HH:mm:ss")), task->fTask,
                              task->fNotes);
    texts.sort();
    return texts;
}

const QString kExistingTask = QStringLiteral("2025-03-07 #4 08:00:00-09:00:00 Existing|");

} // namespace

Q_DECLARE_METATYPE(Export)

class TestMainWindowExchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportDialog_data();
    void exportDialog();
    void exportWritesMonth_data();
    void exportWritesMonth();
    void exportTakesWhatWasTyped_data();
    void exportTakesWhatWasTyped();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();

    void importAddsTasks_data();
    void importAddsTasks();
    void importOffersToSaveFirst();
    void importStopsBeforeQuestion_data();
    void importStopsBeforeQuestion();
    void importOfBadFileAddsNothing_data();
    void importOfBadFileAddsNothing();

private:
    QString diaryFolder() const { return fDir->filePath(QStringLiteral("diaries")); }
    QString inDiaryFolder(const QString &aName) const { return diaryFolder() + u'/' + aName; }
    // Writes aDiary into the diary folder, starts a window that reopens it
    // and shows aShown.
    std::unique_ptr<TmainForm> windowOn(const TDiary &aDiary, QDate aShown = kShownDate);
    QString writeCsv(const QByteArray &aContents);
    // Queues the answer to the import's question: a button, or a key.
    void answerQuestion(const QString &aAnswer);
    // Queues the answer to a file dialog: aFileName typed into its name field
    // and OK pressed, as a user would (selectFile leaves the field alone while
    // it has the focus). A dialog still open after OK (No to its question
    // whether to replace a file) is cancelled.
    void typeFileName(const QString &aFileName);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    QStringList fQuestions;
    QStringList fFileDialogs; // "objectName: filters | selected filter" of each
    QString fPreviousCurrent;
};

void TestMainWindowExchange::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(fDir->path()).mkdir(QStringLiteral("diaries")));
    fPreviousCurrent = QDir::currentPath();
    QDir::setCurrent(fDir->path());
    fAnswerer = std::make_unique<TDialogAnswerer>();
    fQuestions.clear();
    fFileDialogs.clear();
}

void TestMainWindowExchange::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QDir::setCurrent(fPreviousCurrent);
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<TmainForm> TestMainWindowExchange::windowOn(const TDiary &aDiary, QDate aShown) {
    WriteDiaryFile(inDiaryFolder(QStringLiteral("Diary.Maplewick")), aDiary);
    StoreSettings(inDiaryFolder(QStringLiteral("Diary.Maplewick")), {});
    auto window = std::make_unique<TmainForm>(FixedClock());
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(aShown);
    return window;
}

QString TestMainWindowExchange::writeCsv(const QByteArray &aContents) {
    const QString name = fDir->filePath(QStringLiteral("tasks.csv"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(aContents) != aContents.size())
        qWarning("cannot write %s", qPrintable(name));
    return name;
}

void TestMainWindowExchange::answerQuestion(const QString &aAnswer) {
    fAnswerer->Push([this, aAnswer](QWidget *aDialog) {
        auto *box = qobject_cast<QMessageBox *>(aDialog);
        if (!box) {
            fQuestions << QStringLiteral("not a message box");
            aDialog->close();
            return;
        }
        fQuestions << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (aAnswer == QLatin1String("Return") || aAnswer == QLatin1String("Escape"))
            QTest::keyClick(box, aAnswer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        else
            box->button(aAnswer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)->click();
    });
}

void TestMainWindowExchange::typeFileName(const QString &aFileName) {
    fAnswerer->Push([this, aFileName](QWidget *aDialog) {
        auto *dialog = qobject_cast<QFileDialog *>(aDialog);
        auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) {
            fFileDialogs << QStringLiteral("not a file dialog");
            aDialog->close();
            return;
        }
        fFileDialogs << dialog->objectName() + QStringLiteral(": ") + dialog->nameFilters().join(u';') +
                            QStringLiteral(" | ") + dialog->selectedNameFilter();
        name->setText(aFileName);
        // Later, so that the answerer is free to answer a question of the
        // dialog's own accept.
        QTimer::singleShot(0, dialog, [dialog] {
            static_cast<QDialog *>(dialog)->accept(); // virtual: the file dialog's own
            if (dialog->isVisible())
                dialog->reject();
        });
    });
}

void TestMainWindowExchange::exportDialog_data() {
    QTest::addColumn<Export>("kind");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    const QString text = QStringLiteral("Text- Files (*.txt)");
    const QString csv = QStringLiteral("CSV- Files (*.csv)");
    QTest::newRow("report of a diary file")
        << Export::MonthReport << true << "2025-03-Diary.txt" << text << "txt";
    QTest::newRow("report of a new diary")
        << Export::MonthReport << false << "2025-03-Diary.txt" << text << "txt";
    QTest::newRow("health values of a diary file")
        << Export::HealthValues << true << "2025-03-HealthValues.csv" << csv << "csv";
    QTest::newRow("health values of a new diary")
        << Export::HealthValues << false << "2025-03-HealthValues.csv" << csv << "csv";
}

void TestMainWindowExchange::exportDialog() {
    QFETCH(Export, kind);
    QFETCH(bool, named);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    std::unique_ptr<TmainForm> window;
    if (named) {
        window = windowOn(monthsDiary());
    } else {
        window = std::make_unique<TmainForm>(FixedClock());
        Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(kShownDate);
    }
    // A new diary has no folder of its own: the dialog opens in the one for
    // new diaries (the Documents folder here), never the current one.
    const QString folder = named ? diaryFolder() : NewDiaryFolder(kSettingsKey);
    const QStringList before = QDir(folder).entryList(QDir::Files);

    fAnswerer->PushFileDialog(QString()); // cancel
    trigger(*window, kind);
    QVERIFY(fAnswerer->Idle());
    const auto &dialog = fAnswerer->LastFileDialog();
    QCOMPARE(dialog.objectName, QStringLiteral("SaveDialog1"));
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.directory, folder);
    QCOMPARE(dialog.selectedFiles, QStringList{folder + u'/' + proposed});
    QCOMPARE(dialog.nameFilters, QStringList{filter});
    QCOMPARE(dialog.selectedNameFilter, filter);
    QCOMPARE(dialog.defaultSuffix, suffix);
    QVERIFY(!dialog.options.testFlag(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.options.testFlag(QFileDialog::DontUseNativeDialog));

    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    QVERIFY(!window->GetDialogUpdated());
    QVERIFY(!window->Busy());
}

void TestMainWindowExchange::exportWritesMonth_data() {
    QTest::addColumn<Export>("kind");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("reading");
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::German, QLocale::Germany);
    QTest::newRow("report, bare name") << Export::MonthReport << point << "report"
                                       << "report.txt" << QByteArray("36.6");
    QTest::newRow("report, other case, comma") << Export::MonthReport << comma << "report.TXT"
                                               << "report.TXT.txt" << QByteArray("36,6");
    QTest::newRow("report, .txt inside the name") << Export::MonthReport << point << "notes.txt.old"
                                                  << "notes.txt.old" << QByteArray("36.6");
    QTest::newRow("health values, bare name, comma") << Export::HealthValues << comma << "values"
                                                     << "values.csv" << QByteArray(";36,6;");
    QTest::newRow("health values, other case") << Export::HealthValues << point << "values.CSV"
                                               << "values.CSV.csv" << QByteArray(";36.6;");
}

void TestMainWindowExchange::exportWritesMonth() {
    QFETCH(Export, kind);
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, reading);
    QLocale::setDefault(locale);
    auto window = windowOn(monthsDiary());
    typeFileName(inDiaryFolder(typed));
    trigger(*window, kind);
    QVERIFY(fAnswerer->Idle());

    QStringList files = QDir(diaryFolder()).entryList(QDir::Files);
    files.sort();
    QStringList expectedFiles{QStringLiteral("Diary.Maplewick"), written};
    expectedFiles.sort();
    QCOMPARE(files, expectedFiles);
    const QByteArray bytes = FileBytes(inDiaryFolder(written));
    QCOMPARE(bytes, libraryExport(kind, *window->Diary(), kShownDate));
    // The month of the date picker, in the user's number format.
    QVERIFY(bytes.contains("2025-03-07") && bytes.contains("2025-03-20"));
    QVERIFY(!bytes.contains("2025-02-28") && !bytes.contains("2025-04-01"));
    QVERIFY(bytes.contains(reading));
    QVERIFY(!window->GetDialogUpdated());
    QVERIFY(!window->Busy());
    const auto daysOfMonth =
        std::count_if(window->Diary()->fDB.cbegin(), window->Diary()->fDB.cend(), [](const auto &aDay) {
            const QDate date = ToQDate(aDay->fDate);
            return date.year() == 2025 && date.month() == 3;
        });
    QCOMPARE(window->findChild<QStatusBar *>()->currentMessage(),
             QStringLiteral("Exported %1 days to %2")
                 .arg(QString::number(daysOfMonth), QDir::toNativeSeparators(inDiaryFolder(written))));
}

void TestMainWindowExchange::exportTakesWhatWasTyped_data() {
    QTest::addColumn<Export>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("report, a thought") << Export::MonthReport << "RichEditThoughts"
                                       << "typed just now"
                                       << "typed.txt";
    QTest::newRow("health values, a temperature") << Export::HealthValues << "EditTemperature1"
                                                  << "37.9"
                                                  << "typed.csv";
}

void TestMainWindowExchange::exportTakesWhatWasTyped() {
    // Typed into the day shown and not committed yet (the field not left):
    // the export still writes it, as the window shows it.
    QFETCH(Export, kind);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    auto window = windowOn(monthsDiary());
    auto *edit = window->findChild<QWidget *>(control);
    QVERIFY(edit);
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    QTest::keyClicks(edit, typed);
    typeFileName(inDiaryFolder(QStringLiteral("typed")));
    trigger(*window, kind);
    QVERIFY(fAnswerer->Idle());

    const QByteArray bytes = FileBytes(inDiaryFolder(written));
    QVERIFY(bytes.contains(typed.toUtf8()));
    QCOMPARE(bytes, libraryExport(kind, *window->Diary(), kShownDate));
    QVERIFY(window->GetDialogUpdated());
}

void TestMainWindowExchange::exportAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true;
    QTest::newRow("keep") << false;
}

void TestMainWindowExchange::exportAsksBeforeReplacing() {
    QFETCH(bool, replace);
    auto window = windowOn(monthsDiary());
    const QString target = inDiaryFolder(QStringLiteral("2025-03-Diary.txt"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    typeFileName(target);
    fAnswerer->PushMessageBox(replace ? QMessageBox::Yes : QMessageBox::No);
    trigger(*window, Export::MonthReport);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts().size(), 1);
    QVERIFY2(fAnswerer->Texts()[0].contains(QStringLiteral("2025-03-Diary.txt already exists")),
             qPrintable(fAnswerer->Texts()[0]));
    QCOMPARE(FileBytes(target),
             replace ? libraryExport(Export::MonthReport, *window->Diary(), kShownDate) : "old report");
}

void TestMainWindowExchange::importAddsTasks_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("tasks");
    // Trip ends on the next day; Meeting has a continuation line; Dropped
    // lacks its third ";" and takes its continuation with it.
    const QByteArray csv = "\xEF\xBB\xBFTask;Start;End;Note\r\n"
                           "Trip;2025-03-07 22:00:00;2025-03-08 01:00:00;\r\n"
                           "Meeting; 2025-03-07 14:30:00; 2025-03-07 15:00:00; Room 2\n"
                           "continued\r"
                           "\r\n"
                           "Dropped;2025-03-07 10:00:00;2025-03-07 11:00:00\n"
                           "lost\n"
                           "Later;2025-3-9 10:0:0;2025-03-09 11:00:00;a;b";
    const QStringList byStart{kExistingTask,
                              QStringLiteral("2025-03-07 #5 14:30:00-15:00:00 Meeting| Room 2 continued"),
                              QStringLiteral("2025-03-07 #6 22:00:00-01:00:00 Trip|"),
                              QStringLiteral("2025-03-09 #1 10:00:00-11:00:00 Later|a;b")};
    const QStringList byEnd{kExistingTask, QStringLiteral("2025-03-07 #5 01:00:00-01:00:00 Trip|"),
                            QStringLiteral("2025-03-07 #6 15:00:00-15:00:00 Meeting| Room 2 continued"),
                            QStringLiteral("2025-03-09 #1 11:00:00-11:00:00 Later|a;b")};
    QTest::newRow("No: start times") << csv << "No" << byStart;
    QTest::newRow("Escape counts as No") << csv << "Escape" << byStart;
    QTest::newRow("Yes: end times only") << csv << "Yes" << byEnd;
    QTest::newRow("Return takes the default Yes") << csv << "Return" << byEnd;
    QTest::newRow("header only") << QByteArray("Task;Start;End;Note\r\n") << "No"
                                 << QStringList{kExistingTask};
    QTest::newRow("empty file") << QByteArray() << "Yes" << QStringList{kExistingTask};
}

void TestMainWindowExchange::importAddsTasks() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, answer);
    QFETCH(QStringList, tasks);
    auto window = windowOn(importDiary(), kImportDate);
    const QString csvFile = writeCsv(csv);
    QVERIFY(!window->GetDialogUpdated());

    fAnswerer->PushMessageBox(QMessageBox::Ok);
    typeFileName(csvFile);
    answerQuestion(answer);
    triggerImport(*window);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{kLayoutMessage});
    QCOMPARE(fAnswerer->Icons(), QList<QMessageBox::Icon>{QMessageBox::NoIcon});
    QCOMPARE(fAnswerer->Titles(), QStringList{QStringLiteral("Maplewick")});
    QCOMPARE(fQuestions, QStringList{QStringLiteral("Maplewick: ") + kImportQuestion});
    QCOMPARE(fFileDialogs,
             QStringList{QStringLiteral("OpenDialog1: CSV- Files (*.csv) | CSV- Files (*.csv)")});

    QCOMPARE(taskTexts(*window->Diary()), tasks);
    // Marked as changed even when nothing was added; the day shown lists its
    // new tasks at once.
    QVERIFY(window->GetDialogUpdated());
    const auto shownTasks = std::count_if(
        tasks.cbegin(), tasks.cend(), [](const QString &aTask) { return aTask.startsWith("2025-03-07"); });
    QCOMPARE(window->CurrentDay()->fTasks.size(), std::size_t(shownTasks));
    QCOMPARE(Find<QTreeWidget>(*window, "ListViewTasks")->topLevelItemCount(), int(shownTasks));
    QVERIFY(!window->Busy());
    QCOMPARE(window->findChild<QStatusBar *>()->currentMessage(),
             QStringLiteral("Imported %1 tasks from %2")
                 .arg(QString::number(tasks.size() - 1), QDir::toNativeSeparators(csvFile)));
}

void TestMainWindowExchange::importOffersToSaveFirst() {
    // Yes to the save question saves what was typed before a task is added.
    auto window = windowOn(importDiary(), kImportDate);
    const QString csvFile = writeCsv("Task\nLater;2025-03-09 10:00:00;2025-03-09 11:00:00;\n");
    QTest::keyClicks(Find<QPlainTextEdit>(*window, "RichEditThoughts"), QStringLiteral("before the import"));
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    typeFileName(csvFile);
    answerQuestion(QStringLiteral("No"));
    triggerImport(*window);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), (QStringList{kSaveQuestion, kLayoutMessage}));

    TDiary saved;
    QVERIFY(ReadDiaryFile(inDiaryFolder(QStringLiteral("Diary.Maplewick")), saved));
    QCOMPARE(taskTexts(saved), QStringList{kExistingTask});
    QCOMPARE(saved.fDB.at(0)->fThoughts, QStringLiteral("before the import"));
    QCOMPARE(taskTexts(*window->Diary()),
             (QStringList{kExistingTask, QStringLiteral("2025-03-09 #1 10:00:00-11:00:00 Later|")}));
    QVERIFY(window->GetDialogUpdated());
}

void TestMainWindowExchange::importStopsBeforeQuestion_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("dialog cancelled") << ""
                                      << "";
    QTest::newRow("missing file") << "missing.csv"
                                  << "File %1 does not exist.";
}

void TestMainWindowExchange::importStopsBeforeQuestion() {
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    auto window = windowOn(importDiary(), kImportDate);
    const std::size_t days = window->Diary()->fDB.size();
    const QString path = chosen.isEmpty() ? QString() : fDir->filePath(chosen);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    if (path.isEmpty())
        fAnswerer->PushFileDialog(QString()); // cancel
    else
        typeFileName(path);
    if (!message.isEmpty())
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    triggerImport(*window);
    QVERIFY(fAnswerer->Idle());
    QStringList texts{kLayoutMessage};
    if (!message.isEmpty())
        texts << message.arg(path);
    QCOMPARE(fAnswerer->Texts(), texts);
    QCOMPARE(fAnswerer->Icons(), QList<QMessageBox::Icon>(texts.size(), QMessageBox::NoIcon));
    QCOMPARE(window->Diary()->fDB.size(), days);
    QCOMPARE(taskTexts(*window->Diary()), QStringList{kExistingTask});
    QVERIFY(!window->GetDialogUpdated());
    QVERIFY(!window->Busy());
}

void TestMainWindowExchange::importOfBadFileAddsNothing_data() {
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("error");
    QTest::newRow("time without seconds")
        << QByteArray("Call;2025-03-07 14:30;2025-03-07 15:00;x") << "'' ist kein gültiger Integerwert.";
    QTest::newRow("hour not a number") << QByteArray("Call;2025-03-07 9h:30:00;2025-03-07 15:00:00;")
                                       << "'9h' ist kein gültiger Integerwert.";
    QTest::newRow("month 13") << QByteArray("Call;2025-13-07 09:00:00;2025-03-07 15:00:00;")
                              << "'2025-13-07 09:00:00' is not a valid date and time.";
    QTest::newRow("31 April") << QByteArray("Call;2025-03-07 09:00:00;2025-04-31 15:00:00;")
                              << "'2025-04-31 15:00:00' is not a valid date and time.";
    QTest::newRow("minute 60") << QByteArray("Call;2025-03-07 09:60:00;2025-03-07 15:00:00;")
                               << "'2025-03-07 09:60:00' is not a valid date and time.";
}

void TestMainWindowExchange::importOfBadFileAddsNothing() {
    // The good line before the bad one is not added either: tasks are added
    // only once the whole file was read.
    QFETCH(QByteArray, badLine);
    QFETCH(QString, error);
    auto window = windowOn(importDiary(), kImportDate);
    const std::size_t days = window->Diary()->fDB.size();
    const QString csvFile =
        writeCsv("Task\r\nFine;2025-03-08 10:00:00;2025-03-08 11:00:00;\r\n" + badLine + "\r\n");
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    typeFileName(csvFile);
    answerQuestion(QStringLiteral("No"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    triggerImport(*window);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), (QStringList{kLayoutMessage, error}));
    QCOMPARE(fAnswerer->Icons(), (QList<QMessageBox::Icon>{QMessageBox::NoIcon, QMessageBox::Critical}));
    QCOMPARE(fAnswerer->Titles(), (QStringList{QStringLiteral("Maplewick"), QStringLiteral("Maplewick")}));
    QCOMPARE(window->Diary()->fDB.size(), days);
    QCOMPARE(taskTexts(*window->Diary()), QStringList{kExistingTask});
    QVERIFY(window->GetDialogUpdated());
    QVERIFY(!window->Busy());
}

QTEST_MAIN(TestMainWindowExchange)
#include "tst_main_window_exchange.moc"
