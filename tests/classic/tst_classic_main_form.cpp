// The classic main window driven as a user would: start-up, the date switch,
// the key filters, New, Open, Save, Save As, closing, the about box and the
// two exports. Dialogs are answered by the dialog answerer; the clock is fixed
// at 7 March 2023 10:00.

#include "classic/UnitMainForm.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"
#include "utils/mwFileUtils.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <variant>

using namespace maplewick::classic;
using maplewick::ClassicDayFields;
using maplewick::kSettingsKey;
using maplewick::TMWFileUtils;
using maplewick::test::ShownTitle;
using maplewick::test::TDialogAnswerer;

namespace maplewick::classic {
namespace {

const QString kFloatError = QStringLiteral("'' ist kein gültiger Gleitkommawert.");

TDateTime at(int y, int m, int d, int h = 10) {
    return FromQDateTime(QDateTime(QDate(y, m, d), QTime(h, 0)));
}

TDateTime fixedNow() {
    return at(2023, 3, 7);
}

template <class T> T *child(const QWidget &aWindow, const char *aName) {
    return aWindow.findChild<T *>(QString::fromLatin1(aName));
}

QByteArray fileBytes(const QString &aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &aFileName, const QByteArray &aBytes) {
    QFile file(aFileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(aBytes), aBytes.size());
}

// What every day-field control of the window shows, in table order.
QStringList ShownValues(const QWidget &aWindow) {
    QStringList values;
    for (const auto &field : ClassicDayFields()) {
        const QWidget *widget = aWindow.findChild<QWidget *>(QString::fromLatin1(field.control));
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            values << edit->text();
        else if (const auto *box = qobject_cast<const QCheckBox *>(widget))
            values << (box->isChecked() ? "ticked" : "clear");
        else if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
            values << text->toPlainText();
        else
            values << QStringLiteral("no control %1").arg(field.control);
    }
    return values;
}

} // namespace
} // namespace maplewick::classic

class TestClassicMainForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithNewDiary();
    void startsWithLastFile_data();
    void startsWithLastFile();
    void controlsShowTheirFields();

    void dateSwitchShowsTasksPage();
    void emptiedEditBlocksDateSwitch();
    void keyFilters_data();
    void keyFilters();

    void newAsksWhenAnotherDayWasChanged();
    void newWithChangedDayAsksAndSaves();
    void storedTextsStayAsWritten_data();
    void storedTextsStayAsWritten();
    void saveAsProposesYearNameAndAppendsExtension();
    void saveAsReplacesWithoutQuestion();
    void failedSaveKeepsNewName();
    void everyReadingSurvivesSaveAndReopen();
    void openCommand_data();
    void openCommand();
    void refusesNewerFile_data();
    void refusesNewerFile();

    void closeAlwaysAsksAndStoresLastFile();
    void closeWithYesAndBadFieldStaysOpen();
    void closeWithSaveAsAndBadFieldStaysUsable();
    void aboutBox();
    void exportsTakeShownEditsAndProposeClassicNames();
    void focusStartsInTheDayAndNeverOnAToolButton();
    void noAccessKeyClashes();
    void toolButtonsNameTheirCommandAndKey();
    void tabLeavesEveryText();
    void pageKeyFocusesItsFirstControl();

private:
    // What a file dialog showed when it was answered.
    struct TFileDialogSeen {
        QStringList nameFilters;
        QString defaultSuffix;
        QStringList selectedFiles;
        QFileDialog::Options options;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    };
    // Queues: expect a file dialog, note what it shows, choose aFileName.
    // aAfter runs once the dialog has taken the name.
    void pushFileChoice(const QString &aFileName, std::function<void()> aAfter = {});

    std::unique_ptr<TmainForm> makeWindow();
    void switchDate(TmainForm &aWindow, QDate aDate);
    // Saves the diary under aName through Save As.
    void saveAs(TmainForm &aWindow, const QString &aName);
    void finish(TmainForm &aWindow);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    TFileDialogSeen fSeen;
};

void TestClassicMainForm::init() {
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
    TMWFileUtils::WriteLastFilenameIntoRegistry(QString(), kSettingsKey);
}

void TestClassicMainForm::cleanup() {
    QLocale::setDefault(QLocale::c());
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY2(fAnswerer->WrongKinds().isEmpty(), qPrintable(fAnswerer->WrongKinds().join(" | ")));
    QVERIFY2(fAnswerer->Idle(), "a dialog the test expected did not appear");
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    fAnswerer.reset();
    fDir.reset();
}

void TestClassicMainForm::pushFileChoice(const QString &aFileName, std::function<void()> aAfter) {
    fAnswerer->Push([this, aFileName, aAfter](QWidget *aDialog) {
        auto *dialog = qobject_cast<QFileDialog *>(aDialog);
        QVERIFY2(dialog, aDialog->metaObject()->className());
        fSeen = {dialog->nameFilters(), dialog->defaultSuffix(), dialog->selectedFiles(), dialog->options(),
                 dialog->acceptMode()};
        // selectFile leaves the name field alone while it has the focus.
        if (QWidget *focus = dialog->focusWidget())
            focus->clearFocus();
        dialog->selectFile(aFileName);
        static_cast<QDialog *>(dialog)->accept();
        if (aAfter)
            aAfter();
    });
}

std::unique_ptr<TmainForm> TestClassicMainForm::makeWindow() {
    auto window = std::make_unique<TmainForm>(maplewick::TEnvironment{.now = fixedNow});
    window->show();
    return window;
}

void TestClassicMainForm::switchDate(TmainForm &aWindow, QDate aDate) {
    child<QDateTimeEdit>(aWindow, "DateTimePicker1")->setDate(aDate);
}

void TestClassicMainForm::saveAs(TmainForm &aWindow, const QString &aName) {
    pushFileChoice(aName);
    child<QAction>(aWindow, "MenuItemSaveAs")->trigger();
}

// Closes the window, answering the save question with No.
void TestClassicMainForm::finish(TmainForm &aWindow) {
    fAnswerer->PushMessageBox(QMessageBox::No);
    QVERIFY(aWindow.close());
}

void TestClassicMainForm::startsWithNewDiary() {
    const auto window = makeWindow();
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QVERIFY(window->FileName().isEmpty());
    QCOMPARE(window->Diary()->fVersion, 2);
    QCOMPARE(window->Diary()->fDB.size(), size_t(1));
    QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    QCOMPARE(child<QDateTimeEdit>(*window, "DateTimePicker1")->date(), QDate(2023, 3, 7));
    QCOMPARE(child<QLabel>(*window, "LabelDayOfWeek")->text(), QStringLiteral("Tuesday"));
    QCOMPARE(child<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    const auto edits = window->findChildren<QLineEdit *>(QRegularExpression("^Edit"));
    QCOMPARE(edits.size(), 21);
    for (const QLineEdit *edit : edits)
        QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(!window->TestData());
    finish(*window);
}

void TestClassicMainForm::startsWithLastFile_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("complains");
    TDiary diary;
    diary.GetDay(at(2023, 3, 1)).fThoughts = "Spring";
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, diary);
    QTest::newRow("readable") << buffer.data() << true << false;
    QTest::newRow("corrupt") << buffer.data().left(20) << false << true;
    QTest::newRow("missing") << QByteArray() << false << false;
}

void TestClassicMainForm::startsWithLastFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(bool, complains);
    const QString name = fDir->filePath("last.Maplewick");
    if (!content.isEmpty())
        writeBytes(name, content);
    TMWFileUtils::WriteLastFilenameIntoRegistry(name, kSettingsKey);
    if (complains)
        fAnswerer->PushMessageBox(QMessageBox::Ok);

    const auto window = makeWindow();
    if (complains)
        QCOMPARE(fAnswerer->Texts(),
                 QStringList("File " + name + " can not be opened! A new file will be opened!"));
    QCOMPARE(window->FileName(), opens ? name : QString());
    QCOMPARE(ShownTitle(*window),
             opens ? "Maplewick: " + name : QStringLiteral("Maplewick: NewFile.Maplewick"));
    // Today's day is added to the diary read, and shown.
    QCOMPARE(window->Diary()->fDB.size(), size_t(opens ? 2 : 1));
    QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    if (opens)
        QCOMPARE(window->Diary()->fDB.front()->fThoughts, QStringLiteral("Spring"));
    finish(*window);
}

// Values put into the documented controls reach the documented fields at the
// date switch, and come back when the day is shown again.
void TestClassicMainForm::controlsShowTheirFields() {
    using D = TDay;
    const QList<std::pair<const char *, maplewick::TFieldMember<D>>> rows = {
        {"RichEditTasks", &D::fTasks},
        {"RichEditWhatHappenedAdditionalyToTheTasks", &D::fWhatHappenedAdditionalyToTheTasks},
        {"RichEditBreakfast", &D::fBreakfast},
        {"RichEditLunch", &D::fLunch},
        {"RichEditDinner", &D::fDinner},
        {"RichEditlHealthCondition", &D::fHealthCondition},
        {"RichEditWeatherToday", &D::fWeather},
        {"RichEditThoughts", &D::fThoughts},
        {"EditTemperature2", &D::fTemperatureAtMorningAtLunch},
        {"EditPuls2", &D::fPulseAtLunch},
        {"CheckBoxHeartArrhythmiaSymbolAppears2", &D::fHeartArrhythmiaSymbolAppearsAtLunch},
        {"EditBloodPressureSys2", &D::fBloodPressureSysAtLunch},
        {"EditBloodPressureDia2", &D::fBloodPressureDiaAtLunch},
        {"EditOxygenSaturation2", &D::fOxygenSaturationAtLunch},
        {"EditGlucoseLevel2", &D::fGlucoseLevelAtLunch},
        {"EditWeight2", &D::fWeightAtLunch},
        {"EditTemperature1", &D::fTemperatureAtMorning},
        {"EditWeight1", &D::fWeightAtMorning},
        {"CheckBoxHeartArrhythmiaSymbolAppears3", &D::fHeartArrhythmiaSymbolAppearsAtEvening},
        {"EditGlucoseLevel3", &D::fGlucoseLevelAtEvening},
    };
    const auto window = makeWindow();
    QList<QVariant> expected;
    for (int i = 0; i < rows.size(); ++i) {
        QWidget *widget = window->findChild<QWidget *>(QString::fromLatin1(rows[i].first));
        QVERIFY2(widget, rows[i].first);
        if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
            text->setPlainText(QStringLiteral("line %1\nand more").arg(i));
            expected << text->toPlainText();
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setText(QString::number(i + 1));
            expected << double(i + 1);
        } else {
            qobject_cast<QCheckBox *>(widget)->setChecked(true);
            expected << true;
        }
    }
    const QStringList shown = ShownValues(*window);

    switchDate(*window, QDate(2023, 3, 8));
    const TDay &day = *window->Diary()->fDB.front();
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant stored =
            std::visit([&](auto member) { return QVariant::fromValue(day.*member); }, rows[i].second);
        QVERIFY2(stored == expected[i], rows[i].first);
    }
    QVERIFY(ShownValues(*window) != shown);

    switchDate(*window, QDate(2023, 3, 7));
    QCOMPARE(ShownValues(*window), shown);
    finish(*window);
}

void TestClassicMainForm::dateSwitchShowsTasksPage() {
    const auto window = makeWindow();
    auto *pages = child<QTabWidget>(*window, "PageControl1");
    auto *breakfast = child<QPlainTextEdit>(*window, "RichEditBreakfast");
    pages->setCurrentIndex(1);
    QTest::keyClicks(breakfast, "Eggs");

    // The same calendar day at another time of day changes nothing.
    child<QDateTimeEdit>(*window, "DateTimePicker1")->setDateTime(QDateTime(QDate(2023, 3, 7), QTime(18, 0)));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    QCOMPARE(window->Diary()->fDB.size(), size_t(1));

    switchDate(*window, QDate(2023, 3, 9));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(window->CurrentDay()->fDate, at(2023, 3, 9, 18)); // the picker keeps its time of day
    QCOMPARE(child<QLabel>(*window, "LabelDayOfWeek")->text(), QStringLiteral("Thursday"));
    QCOMPARE(breakfast->toPlainText(), QString());
    QCOMPARE(window->Diary()->fDB.front()->fBreakfast, QStringLiteral("Eggs"));
    finish(*window);
}

void TestClassicMainForm::emptiedEditBlocksDateSwitch() {
    const auto window = makeWindow();
    child<QLineEdit>(*window, "EditWeight1")->clear();
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    switchDate(*window, QDate(2023, 3, 8));
    QCOMPARE(fAnswerer->Texts(), QStringList(kFloatError));
    QCOMPARE(fAnswerer->Icons(), QList<QMessageBox::Icon>({QMessageBox::Critical}));
    QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    QCOMPARE(child<QDateTimeEdit>(*window, "DateTimePicker1")->date(), QDate(2023, 3, 8));
    QVERIFY(!window->Busy());

    child<QLineEdit>(*window, "EditWeight1")->setText("0");
    finish(*window);
}

void TestClassicMainForm::keyFilters_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    const QLocale point = QLocale::c();
    const QLocale comma(QLocale::German, QLocale::Germany);
    const QString ints = QStringLiteral("Only integers are allowed!");
    const QString floats = QStringLiteral("Only floating point numbers are allowed!");
    QTest::newRow("pulse refuses a letter") << "EditPuls1" << point << "7a2"
                                            << "72" << QStringList{ints};
    QTest::newRow("pulse refuses the point") << "EditPuls2" << point << "7.2"
                                             << "72" << QStringList{ints};
    QTest::newRow("pulse refuses the comma") << "EditPuls3" << comma << "7,2"
                                             << "72" << QStringList{ints};
    QTest::newRow("diastolic refuses minus") << "EditBloodPressureDia2" << point << "-8"
                                             << "8" << QStringList{ints};
    QTest::newRow("oxygen takes one point") << "EditOxygenSaturation1" << point << "97.5.1"
                                            << "97.51" << QStringList{floats};
    QTest::newRow("oxygen takes the comma") << "EditOxygenSaturation2" << comma << "97,5"
                                            << "97,5" << QStringList{};
    QTest::newRow("comma locale refuses point") << "EditGlucoseLevel3" << comma << "5.4"
                                                << "54" << QStringList{floats};
    QTest::newRow("temperature refuses minus and exponent") << "EditTemperature1" << point << "-3E1"
                                                            << "31" << QStringList{floats, floats};
    QTest::newRow("Enter is no typed character") << "EditWeight2" << point << "7\r"
                                                 << "7" << QStringList{};
    QTest::newRow("Enter in pulse") << "EditPuls1" << point << "64\r"
                                    << "64" << QStringList{};
    QTest::newRow("Escape in pulse") << "EditPuls1" << point << "64\x1b"
                                     << "64" << QStringList{};
    QTest::newRow("Escape in temperature") << "EditTemperature2" << comma << "36,6\x1b"
                                           << "36,6" << QStringList{};
}

void TestClassicMainForm::keyFilters() {
    QFETCH(QString, edit);
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QLocale::setDefault(locale);
    const auto window = makeWindow();
    auto *lineEdit = window->findChild<QLineEdit *>(edit);
    QVERIFY(lineEdit);
    lineEdit->clear();
    for (qsizetype i = 0; i < messages.size(); ++i)
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    for (QChar key : typed) {
        if (key == u'\r')
            QTest::keyClick(lineEdit, Qt::Key_Return);
        else if (key == QChar(27))
            QTest::keyClick(lineEdit, Qt::Key_Escape);
        else
            QTest::keyClicks(lineEdit, QString(key));
    }
    QCOMPARE(lineEdit->text(), shown);
    QCOMPARE(fAnswerer->Texts(), messages);
    QCOMPARE(fAnswerer->Icons(), QList<QMessageBox::Icon>(messages.size(), QMessageBox::Critical));
    lineEdit->setText("0");
    finish(*window);
}

// The day shown is unchanged, but another day was edited since the last
// save: New asks, so that the edit is not lost unasked.
void TestClassicMainForm::newAsksWhenAnotherDayWasChanged() {
    const auto window = makeWindow();
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditTasks"), "Edited");
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick*"));
    switchDate(*window, QDate(2023, 3, 8)); // takes the edit into the 7th; the 8th is unchanged
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick*"));
    const TDiary *before = window->Diary();
    QCOMPARE(before->fDB.size(), size_t(2));

    fAnswerer->PushMessageBox(QMessageBox::Cancel);
    child<QToolButton>(*window, "ToolButton5")->click();
    QCOMPARE(fAnswerer->Texts(), QStringList("Do you want to save the file?"));
    QCOMPARE(window->Diary(), before);

    fAnswerer->PushMessageBox(QMessageBox::No);
    child<QToolButton>(*window, "ToolButton5")->click();
    QCOMPARE(window->Diary()->fDB.size(), size_t(1));
    QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    QCOMPARE(child<QPlainTextEdit>(*window, "RichEditTasks")->toPlainText(), QString());
    QCOMPARE(child<QDateTimeEdit>(*window, "DateTimePicker1")->date(), QDate(2023, 3, 7));
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    finish(*window);
}

void TestClassicMainForm::newWithChangedDayAsksAndSaves() {
    const auto window = makeWindow();
    const QString name = fDir->filePath("diary.Maplewick");
    saveAs(*window, name);
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditThoughts"), "Unsaved thought");

    fAnswerer->PushMessageBox(QMessageBox::Yes);
    child<QAction>(*window, "MenuItemNew")->trigger();
    QCOMPARE(fAnswerer->Texts(), QStringList("Do you want to save the file?"));
    QVERIFY(window->FileName().isEmpty());
    QCOMPARE(window->CurrentDay()->fThoughts, QString());

    TDiary saved;
    QVERIFY(ReadDiaryFile(name, saved));
    QCOMPARE(saved.fDB.size(), size_t(1));
    QCOMPARE(saved.fDB.front()->fThoughts, QStringLiteral("Unsaved thought"));
    finish(*window);
}

void TestClassicMainForm::storedTextsStayAsWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF line breaks") << QStringLiteral("line one\r\nline two\r\n");
    QTest::newRow("no-break space") << QStringLiteral("36\u00A0\u00B0C, 5\u00A0km");
    QTest::newRow("both") << QStringLiteral("a\u00A0b\r\n\r\nc");
}

// A day written on Windows (CR LF line breaks) or holding no-break spaces is
// shown without counting as changed: New asks nothing, and a save writes the
// file's bytes back as they were. An edit keeps the no-break spaces.
void TestClassicMainForm::storedTextsStayAsWritten() {
    QFETCH(QString, text);
    const QString name = fDir->filePath("written.Maplewick");
    {
        TDiary diary;
        TDay &day = diary.GetDay(fixedNow());
        day.fTasks = text; // first field in the table
        day.fLunch = text;
        day.fThoughts = text; // last one
        WriteDiaryFile(name, diary);
    }
    const QByteArray written = fileBytes(name);
    TMWFileUtils::WriteLastFilenameIntoRegistry(name, kSettingsKey);

    const auto window = makeWindow();
    QCOMPARE(window->FileName(), name);
    QVERIFY(!window->TestData());
    child<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(fileBytes(name), written);

    auto *thoughts = child<QPlainTextEdit>(*window, "RichEditThoughts");
    thoughts->moveCursor(QTextCursor::End);
    QTest::keyClicks(thoughts, "!");
    QVERIFY(window->TestData());
    child<QAction>(*window, "MenuItemSave")->trigger();
    QCOMPARE(window->CurrentDay()->fThoughts, QString(text).replace("\r\n", "\n") + "!");
    QCOMPARE(window->CurrentDay()->fTasks, text);

    child<QToolButton>(*window, "ToolButton5")->click(); // New, with the day just saved
    QVERIFY(fAnswerer->Texts().isEmpty());
    QCOMPARE(window->Diary()->fDB.size(), size_t(1));
    finish(*window);
}

void TestClassicMainForm::saveAsProposesYearNameAndAppendsExtension() {
    const auto window = makeWindow();
    switchDate(*window, QDate(2023, 12, 31));
    switchDate(*window, QDate(2023, 6, 1));
    // Save with no file name yet is Save As.
    pushFileChoice(fDir->filePath("notes"));
    child<QToolButton>(*window, "ToolButton2")->click();

    const TFileDialogSeen dialog = fSeen;
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.selectedFiles.size(), 1);
    QCOMPARE(QFileInfo(dialog.selectedFiles.front()).fileName(), QStringLiteral("2023-Diary.Maplewick"));
    QCOMPARE(dialog.nameFilters, QStringList("Maplewick- Files (*.Maplewick)"));
    QCOMPARE(dialog.defaultSuffix, QString());
    QVERIFY(dialog.options.testFlag(QFileDialog::DontConfirmOverwrite));

    const QString expected = fDir->filePath("notes.Maplewick");
    QCOMPARE(window->FileName(), expected);
    QCOMPARE(ShownTitle(*window), "Maplewick: " + expected);
    QCOMPARE(fileBytes(expected).left(4), QByteArray("\x02\x00\x00\x00", 4));

    // Saved once, the file's own name is proposed, and Save asks nothing.
    saveAs(*window, expected);
    QCOMPARE(fSeen.selectedFiles, QStringList(expected));
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditThoughts"), "Later");
    child<QToolButton>(*window, "ToolButton2")->click();
    TDiary saved;
    QVERIFY(ReadDiaryFile(expected, saved));
    QCOMPARE(saved.GetDay(at(2023, 6, 1)).fThoughts, QStringLiteral("Later"));
    finish(*window);
}

void TestClassicMainForm::saveAsReplacesWithoutQuestion() {
    const auto window = makeWindow();
    const QString name = fDir->filePath("old.Maplewick");
    writeBytes(name, QByteArray(5000, 'x'));
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditWeatherToday"), "Rain");
    saveAs(*window, name);
    QVERIFY(fAnswerer->Texts().isEmpty());

    TDiary saved;
    QVERIFY(ReadDiaryFile(name, saved));
    QCOMPARE(saved.fDB.front()->fWeather, QStringLiteral("Rain"));
    finish(*window);
}

void TestClassicMainForm::failedSaveKeepsNewName() {
    const auto window = makeWindow();
    // The folder disappears between the dialog and the save.
    QVERIFY(QDir(fDir->path()).mkdir("gone"));
    const QString name = fDir->filePath("gone/diary.Maplewick");
    pushFileChoice(name, [this] { QVERIFY(QDir(fDir->filePath("gone")).removeRecursively()); });
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    child<QAction>(*window, "MenuItemSaveAs")->trigger();
    QCOMPARE(fAnswerer->Icons(), QList<QMessageBox::Icon>({QMessageBox::Critical}));
    // The file named, the reason, and that nothing was written.
    const QString message = fAnswerer->Texts().value(0);
    QVERIFY2(message.startsWith("File " + name + " could not be saved: ") &&
                 message.endsWith("The diary was not saved; no file was written."),
             qPrintable(message));
    QCOMPARE(window->FileName(), name);
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QVERIFY(!QFile::exists(name));
    QVERIFY(!window->Busy());

    // An emptied edit stops the save before the file is made.
    const QString good = fDir->filePath("good.Maplewick");
    child<QLineEdit>(*window, "EditPuls3")->clear();
    pushFileChoice(good);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    child<QAction>(*window, "MenuItemSaveAs")->trigger();
    QCOMPARE(fAnswerer->Texts().last(), kFloatError);
    QVERIFY(!QFile::exists(good));

    child<QLineEdit>(*window, "EditPuls3")->setText("0");
    finish(*window);
}

void TestClassicMainForm::everyReadingSurvivesSaveAndReopen() {
    const QString name = fDir->filePath("round.Maplewick");
    QStringList shown;
    {
        const auto window = makeWindow();
        int i = 0;
        for (const auto &field : ClassicDayFields()) {
            QWidget *widget = window->findChild<QWidget *>(QString::fromLatin1(field.control));
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                edit->setText(QString::number(++i) + ".5");
            else if (auto *box = qobject_cast<QCheckBox *>(widget))
                box->setChecked(true);
            else if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
                text->setPlainText(QStringLiteral("text %1").arg(++i));
        }
        shown = ShownValues(*window);
        saveAs(*window, name);
        finish(*window);
    }
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey), name);
    QCOMPARE(fileBytes(name).left(4), QByteArray("\x02\x00\x00\x00", 4));

    const auto reopened = makeWindow();
    QCOMPARE(reopened->FileName(), name);
    QCOMPARE(ShownValues(*reopened), shown);
    QVERIFY(child<QCheckBox>(*reopened, "CheckBoxHeartArrhythmiaSymbolAppears2")->isChecked());
    QCOMPARE(child<QLineEdit>(*reopened, "EditGlucoseLevel3")->text(), QStringLiteral("25.5"));
    QVERIFY(!reopened->TestData());
    finish(*reopened);
}

void TestClassicMainForm::openCommand_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("content"); // empty: the chosen file does not exist
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");
    TDiary diary;
    diary.GetDay(at(2022, 1, 2)).fDinner = "Stew";
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, diary);
    QTest::newRow("readable, of any extension") << "old.diary" << buffer.data() << "" << true;
    QTest::newRow("unreadable") << "bad.Maplewick" << QByteArray("\x02\x00\x00\x00\xff", 5)
                                << "File %1 can not be opened! A new file will be opened!" << false;
    QTest::newRow("missing") << "gone.Maplewick" << QByteArray() << "File %1 does not exist." << false;
}

void TestClassicMainForm::openCommand() {
    QFETCH(QString, chosen);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, opens);
    const QString name = fDir->filePath(chosen);
    if (!content.isEmpty())
        writeBytes(name, content);
    const auto window = makeWindow();
    const QString diaryName = fDir->filePath("current.Maplewick");
    saveAs(*window, diaryName);
    const TDiary *before = window->Diary();

    pushFileChoice(name);
    if (!message.isEmpty())
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    child<QToolButton>(*window, "ToolButton4")->click();

    const TFileDialogSeen dialog = fSeen;
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(dialog.selectedFiles, QStringList(diaryName));
    for (const QString &filter : dialog.nameFilters)
        QVERIFY2(filter.endsWith("(*)") || filter == "*", qPrintable(filter));
    if (!message.isEmpty())
        QCOMPARE(fAnswerer->Texts(), QStringList(message.arg(name)));

    if (opens) {
        QCOMPARE(window->FileName(), name);
        QCOMPARE(ShownTitle(*window), "Maplewick: " + name);
        QCOMPARE(window->Diary()->fDB.front()->fDinner, QStringLiteral("Stew"));
        QCOMPARE(window->CurrentDay()->fDate, fixedNow());
    } else if (content.isEmpty()) {
        QCOMPARE(window->Diary(), before);
        QCOMPARE(window->FileName(), diaryName);
    } else {
        QVERIFY(window->FileName().isEmpty());
        QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
        QCOMPARE(window->Diary()->fDB.size(), size_t(1));
    }
    QVERIFY(!window->Busy());
    finish(*window);
}

void TestClassicMainForm::refusesNewerFile_data() {
    QTest::addColumn<bool>("atStart"); // else through the Open command
    QTest::newRow("at start-up") << true;
    QTest::newRow("Open command") << false;
}

// A diary of Maplewick (version 10) is refused with a message that says why,
// and the file is never written: neither when opening failed nor at closing,
// where Yes to the save question asks for a new name instead.
void TestClassicMainForm::refusesNewerFile() {
    QFETCH(bool, atStart);
    maplewick::TDiary newer;
    newer.GetDay(at(2023, 3, 1)).fThoughts = "written by Maplewick";
    AddTask(newer.GetDay(at(2023, 3, 2))).fNotes = "a task Classic cannot hold";
    // A "%1" in the name stays as it is in the message.
    const QString name = fDir->filePath("newer %1.Maplewick");
    maplewick::WriteDiaryFile(name, newer);
    const QByteArray bytes = fileBytes(name);
    const QDateTime modified = QFileInfo(name).lastModified();

    if (atStart) {
        TMWFileUtils::WriteLastFilenameIntoRegistry(name, kSettingsKey);
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    }
    const auto window = makeWindow();
    if (!atStart) {
        pushFileChoice(name);
        fAnswerer->PushMessageBox(QMessageBox::Ok);
        child<QAction>(*window, "MenuItemOpenFile")->trigger();
    }
    QCOMPARE(fAnswerer->Texts(),
             QStringList("File " + name +
                         " was written by a newer Maplewick (file version 10) and can not be "
                         "opened by Maplewick Classic! A new file will be opened!"));
    QVERIFY(window->FileName().isEmpty());
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QCOMPARE(window->Diary()->fDB.size(), size_t(1));
    QVERIFY(window->Diary()->fDB.front()->fThoughts.isEmpty());

    // Yes at closing proposes the new diary's own name; cancelling it writes
    // nothing and keeps the window open.
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    fAnswerer->PushFileDialog(QString());
    QVERIFY(!window->close());
    QVERIFY(window->Diary());
    QCOMPARE(QFileInfo(fAnswerer->LastFileDialog().selectedFiles.value(0)).fileName(),
             QStringLiteral("2023-Diary.Maplewick"));
    QCOMPARE(fileBytes(name), bytes);
    QCOMPARE(QFileInfo(name).lastModified(), modified);
    QCOMPARE(QDir(fDir->path()).entryList(QDir::Files), QStringList("newer %1.Maplewick"));
}

void TestClassicMainForm::closeAlwaysAsksAndStoresLastFile() {
    const auto window = makeWindow();
    const QString name = fDir->filePath("closed.Maplewick");
    saveAs(*window, name);
    fAnswerer->PushMessageBox(QMessageBox::No);
    QVERIFY(child<QAction>(*window, "MenuItemExit"));
    child<QToolButton>(*window, "ToolButton1")->click();
    QCOMPARE(fAnswerer->Texts(), QStringList("Do you want to save the file?"));
    QVERIFY(!window->isVisible());
    QVERIFY(!window->Diary());
    QCOMPARE(TMWFileUtils::ReadLastFilenameFromRegistry(kSettingsKey), name);
}

void TestClassicMainForm::closeWithYesAndBadFieldStaysOpen() {
    const auto window = makeWindow();
    const QString name = fDir->filePath("kept.Maplewick");
    saveAs(*window, name);
    const QByteArray savedBytes = fileBytes(name);
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditTasks"), "Keep me");
    child<QLineEdit>(*window, "EditTemperature3")->clear();

    fAnswerer->PushMessageBox(QMessageBox::Yes);
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QVERIFY(!window->close());
    QCOMPARE(fAnswerer->Texts(), QStringList({"Do you want to save the file?", kFloatError}));
    QVERIFY(window->isVisible());
    QVERIFY(window->Diary());
    QCOMPARE(window->CurrentDay()->fTasks, QStringLiteral("Keep me"));
    QCOMPARE(fileBytes(name), savedBytes);
    QVERIFY(!window->Busy());

    // No closes without saving.
    finish(*window);
    QCOMPARE(fileBytes(name), savedBytes);
}

// Closing a never-saved diary with Yes runs Save As inside the close; when
// that save fails, the window stays open and every command still works.
void TestClassicMainForm::closeWithSaveAsAndBadFieldStaysUsable() {
    const auto window = makeWindow();
    child<QLineEdit>(*window, "EditWeight2")->clear();
    fAnswerer->PushMessageBox(QMessageBox::Yes);
    pushFileChoice(fDir->filePath("first"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    QVERIFY(!window->close());
    QCOMPARE(fAnswerer->Texts(), QStringList({"Do you want to save the file?", kFloatError}));
    QVERIFY(window->Diary());
    QVERIFY(!window->Busy());

    // The fields before the failing one were taken: New asks first.
    child<QLineEdit>(*window, "EditWeight2")->setText("0");
    fAnswerer->PushMessageBox(QMessageBox::No);
    child<QAction>(*window, "MenuItemNew")->trigger();
    QVERIFY(window->FileName().isEmpty());
    QCOMPARE(ShownTitle(*window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    finish(*window);
}

void TestClassicMainForm::aboutBox() {
    const auto window = makeWindow();
    QString title;
    QStringList texts;
    fAnswerer->Push([&](QWidget *aDialog) {
        title = aDialog->windowTitle();
        for (const QLabel *label : aDialog->findChildren<QLabel *>())
            texts << label->text();
        auto *ok = aDialog->findChild<QPushButton *>("ButtonOk");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QCOMPARE(aDialog->size(), QSize(482, 194));
        ok->click();
    });
    child<QAction>(*window, "MenuItemAbout")->trigger();
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(texts.mid(0, 2), QStringList({"Maplewick", "Version 1.7.1.18"}));
    QVERIFY(!window->Busy());
    finish(*window);
}

void TestClassicMainForm::exportsTakeShownEditsAndProposeClassicNames() {
    const auto window = makeWindow();
    saveAs(*window, fDir->filePath("diary.Maplewick"));
    switchDate(*window, QDate(2023, 4, 2)); // another month, left out
    switchDate(*window, QDate(2023, 3, 7));
    QTest::keyClicks(child<QPlainTextEdit>(*window, "RichEditTasks"), "Just typed");
    child<QLineEdit>(*window, "EditPuls1")->setText("64");

    pushFileChoice(fDir->filePath("report"));
    child<QAction>(*window, "MenuItemExportSelectedMonthAsTextfile")->trigger();
    TFileDialogSeen dialog = fSeen;
    QCOMPARE(dialog.selectedFiles, QStringList(fDir->filePath("2023-3-Diary.txt")));
    QCOMPARE(dialog.nameFilters, QStringList("Text- Files (*.txt)"));
    QCOMPARE(dialog.defaultSuffix, QString());
    const QByteArray report = fileBytes(fDir->filePath("report.txt"));
    QVERIFY2(report.startsWith("\xEF\xBB\xBF" + QByteArray(90, '-') + "\r\n2023-3-7 Tuesday\r\n"),
             report.left(200).constData());
    QVERIFY(report.contains("\r\nTasks\r\n" + QByteArray(39, '-') + "\r\nJust typed\r\n"));
    QVERIFY(report.contains("\r\nPuls: 64\r\n"));
    QVERIFY(!report.contains("2023-4-"));

    const QString values = fDir->filePath("values.csv");
    writeBytes(values, "old content");
    pushFileChoice(values);
    child<QAction>(*window, "MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1")->trigger();
    dialog = fSeen;
    QCOMPARE(dialog.selectedFiles, QStringList(fDir->filePath("2023-3-HealthValues.csv")));
    QCOMPARE(dialog.nameFilters, QStringList("CSV- Files (*.csv)"));
    const QList<QByteArray> csv = fileBytes(values).split('\n');
    QCOMPARE(csv.size(), 3); // header, one day, and the end of the last line
    QVERIFY(csv[0].startsWith("\xEF\xBB\xBF"
                              "Date;At Morning;Temperature;Puls;"));
    QVERIFY(csv[1].startsWith("2023-3-7;At Morning;0;64;No;"));
    QVERIFY(!window->Busy());
    finish(*window);
}

// At start the focus is in the day: a Space typed first is no Exit click,
// and neither Tab nor Shift+Tab ever reaches a tool bar button.
void TestClassicMainForm::focusStartsInTheDayAndNeverOnAToolButton() {
    const auto window = makeWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *picker = child<QDateTimeEdit>(*window, "DateTimePicker1");
    QCOMPARE(QApplication::focusWidget(), picker);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(window->isVisible());

    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        picker->setFocus();
        for (int i = 0; i < 40; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QVERIFY2(!(qobject_cast<QToolButton *>(focused) && qobject_cast<QToolBar *>(focused->parent())),
                     qPrintable(focused->objectName()));
            QTest::keyClick(focused, key);
        }
    }
    finish(*window);
}

// No two captions reachable at once share an access key, in the window and
// in each menu; only the captions the window must keep as they are may share
// one (Alt+H: the Health page, then the Help menu).
void TestClassicMainForm::noAccessKeyClashes() {
    const auto window = makeWindow();
    const QSet<QString> kept = {"&File",  "&Export", "&Help",    "&Tasks",
                                "&Meals", "&Health", "&Weather", "Th&oughts"};
    QStringList clashes = maplewick::test::MenuAccessKeyClashes(*window, kept);
    auto *pages = child<QTabWidget>(*window, "PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (const QString &clash :
             maplewick::test::AccessKeyClashes(maplewick::test::ReachableCaptions(*window), kept))
            clashes << pages->tabText(page) + QStringLiteral(": ") + clash;
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    finish(*window);
}

// Every tool button's tip names its command and its key; the Open button
// has no hint, but a tool tip all the same.
void TestClassicMainForm::toolButtonsNameTheirCommandAndKey() {
    const auto window = makeWindow();
    const std::map<QString, QString> tips = {
        {"ToolButton1", "Exit application (Ctrl+Q)"},
        {"ToolButton5", "Open new file (Ctrl+N)"},
        {"ToolButton4", "Open file (Ctrl+O)"},
        {"ToolButton2", "Save file (Ctrl+S)"},
        {"ToolButton3", "Save file as... (Ctrl+Shift+S)"},
    };
    const QList<QToolButton *> buttons =
        window->findChild<QToolBar *>(QStringLiteral("ToolBar1"))
            ->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    // The bar's own button for what does not fit is no command.
    const auto commands = std::count_if(buttons.begin(), buttons.end(), [](const QToolButton *aButton) {
        return !aButton->objectName().startsWith(QLatin1String("qt_"));
    });
    QCOMPARE(commands, qsizetype(tips.size()));
    for (const QToolButton *button : buttons) {
        if (button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(tips.contains(button->objectName()), qPrintable(button->objectName()));
        QCOMPARE(button->toolTip(), tips.at(button->objectName()));
    }
    QVERIFY(child<QToolButton>(*window, "ToolButton4")->statusTip().isEmpty());
    finish(*window);
}

// Tab goes on from every text of the window and types no tab character.
void TestClassicMainForm::tabLeavesEveryText() {
    const auto window = makeWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *pages = child<QTabWidget>(*window, "PageControl1");
    const QList<QPlainTextEdit *> texts = window->findChildren<QPlainTextEdit *>();
    QCOMPARE(texts.size(), 8);
    for (QPlainTextEdit *text : texts) {
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(text))
                pages->setCurrentIndex(page);
        text->setFocus();
        QVERIFY2(text->hasFocus(), qPrintable(text->objectName()));
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY2(!text->hasFocus(), qPrintable(text->objectName()));
        QVERIFY(text->toPlainText().isEmpty());
    }
    finish(*window);
}

// A page chosen by its access key takes the focus to its first text.
void TestClassicMainForm::pageKeyFocusesItsFirstControl() {
    const auto window = makeWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(*window, "RichEditBreakfast"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(*window, "RichEditWeatherToday"));
    finish(*window);
}

QTEST_MAIN(TestClassicMainForm)
#include "tst_classic_main_form.moc"
