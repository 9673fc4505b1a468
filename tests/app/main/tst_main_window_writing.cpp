// Writing in the window: the spell check of every free text (underlines,
// the context menu's suggestions and "Add to dictionary", the diary's
// language, on and off, a missing dictionary), the day templates, the same
// date in earlier years, the word count and the writing streak.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/TestDictionary.h"

#include "model/DayCopy.h"
#include "model/DiaryReader.h"
#include "model/FilledDays.h"
#include "spelling/UserWords.h"
#include "writing/TemplateSettings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

bool saveEnabled(QWidget &aWindow) {
    return Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled();
}

// Opens aEdit's context menu with the mouse on the word at aPosition and
// clicks the item captioned aItem; the captions the menu showed before its
// own items ("Undo" ...).
QStringList chooseFromContextMenu(QPlainTextEdit &aEdit, int aPosition, const QString &aItem) {
    QTextCursor cursor(aEdit.document());
    cursor.setPosition(aPosition);
    const QPoint at = aEdit.cursorRect(cursor).center();
    QStringList shown;
    bool answered = false;
    const std::function<void()> answer = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(10, answer);
            return;
        }
        answered = true;
        QAction *chosen = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->text().startsWith("&Undo"))
                break;
            shown << (item->isSeparator() ? QString("-") : item->text());
            if (item->text() == aItem)
                chosen = item;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    };
    QTimer::singleShot(0, answer);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, aEdit.viewport()->mapToGlobal(at));
    QApplication::sendEvent(aEdit.viewport(), &event);
    if (!answered)
        shown << "(no menu)";
    return shown;
}

QString statusText(QWidget &aWindow) {
    return aWindow.findChild<QStatusBar *>()->currentMessage();
}

QString fieldText(QWidget &aWindow, const char *aName) {
    return Find<QPlainTextEdit>(aWindow, aName)->toPlainText();
}

QDate dateShown(QWidget &aWindow) {
    return Find<QDateTimeEdit>(aWindow, "DateTimePicker1")->date();
}

// Thursday's usual day: porridge, and the choir from 19:00 to 21:00.
TDayTemplates thursdayTemplate(bool aApplyToNewDays) {
    TDayTemplates templates;
    TDay &thursday = templates.Slot(4);
    thursday.fBreakfast = "Porridge";
    TTask &choir = AddTask(thursday);
    choir.fTask = "Choir rehearsal";
    choir.fFromTime = FromQTime(QTime(19, 0));
    choir.fToTime = FromQTime(QTime(21, 0));
    templates.fApplyToNewDays = aApplyToNewDays;
    return templates;
}

const TDay *dayOf(const TDiary &aDiary, QDate aDate) {
    for (const auto &day : aDiary.fDB) {
        if (ToQDate(day->fDate) == aDate)
            return day.get();
    }
    return nullptr;
}

std::unique_ptr<TDay> dayWithThoughts(QDate aDate, const QString &aThoughts) {
    auto day = std::make_unique<TDay>(FromQDate(aDate));
    day->fThoughts = aThoughts;
    return day;
}

} // namespace

class TestMainWindowWriting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void underlinesEveryFreeText();
    void suggestionReplacesTheWord();
    void addToDictionary();
    void spellCheckOff();
    void languageIsTheDiarys();
    void missingDictionarySaysWhichPackage();

    void newDayShowsItsTemplateYetStaysEmpty();
    void applyTemplateFillsOnlyEmptyFields();
    void templateEditorRefusesANumberThatIsNot();
    void onThisDayShowsThePickedYear();
    void wordCountAndWritingStreak();

private:
    // A window on a diary (written to Diary.Maplewick) holding aDay.
    std::unique_ptr<TmainForm> windowOn(std::unique_ptr<TDay> aDay, TEnvironment aEnvironment = FixedClock());
    std::unique_ptr<TmainForm> windowOn(std::vector<std::unique_ptr<TDay>> aDays);
    QString diaryPath(const QString &aName = QStringLiteral("Diary")) const {
        return fDir->filePath(aName + QStringLiteral(".Maplewick"));
    }

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestMainWindowWriting::init() {
    ClearSettings();
    QFile::remove(TUserWords::FileOf("en_US"));
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestMainWindowWriting::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

std::unique_ptr<TmainForm> TestMainWindowWriting::windowOn(std::unique_ptr<TDay> aDay,
                                                           TEnvironment aEnvironment) {
    TDiary diary;
    diary.fDB.push_back(std::move(aDay));
    WriteDiaryFile(diaryPath(), diary);
    StoreSettings(diaryPath(), {});
    return std::make_unique<TmainForm>(std::move(aEnvironment));
}

std::unique_ptr<TmainForm> TestMainWindowWriting::windowOn(std::vector<std::unique_ptr<TDay>> aDays) {
    TDiary diary;
    for (auto &day : aDays)
        diary.fDB.push_back(std::move(day));
    WriteDiaryFile(diaryPath(), diary);
    StoreSettings(diaryPath(), {});
    return std::make_unique<TmainForm>(FixedClock());
}

void TestMainWindowWriting::underlinesEveryFreeText() {
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "The hous and the garden";
    day->fBreakfast = "walks gardn";
    AddTask(*day).fNotes = "the gardns";
    auto window = windowOn(std::move(day));
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"hous"});
    QTRY_COMPARE(UnderlinedWords(*Find<QPlainTextEdit>(*window, "RichEditBreakfast")->document()),
                 QStringList{"gardn"});
    QTRY_COMPARE(UnderlinedWords(*Find<QPlainTextEdit>(*window, "RichEditNotes")->document()),
                 QStringList{"gardns"});
    // Typing is checked as it goes, and the underline changes nothing.
    thoughts->setFocus();
    thoughts->moveCursor(QTextCursor::End);
    QTest::keyClicks(thoughts, " walkk");
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), (QStringList{"hous", "walkk"}));
    QCOMPARE(thoughts->toPlainText(), "The hous and the garden walkk");
}

void TestMainWindowWriting::suggestionReplacesTheWord() {
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "The hous and the garden";
    auto window = windowOn(std::move(day));
    window->show();
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    Find<QTabWidget>(*window, "PageControlAll")->setCurrentWidget(Find<QWidget>(*window, "TabSheetThoughts"));
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"hous"});
    QVERIFY(!saveEnabled(*window));
    // A word spelt right has none of the spell check's items.
    QCOMPARE(chooseFromContextMenu(*thoughts, 18, "garden"), QStringList{});
    const QStringList shown = chooseFromContextMenu(*thoughts, 6, "house");
    QVERIFY2(shown.startsWith("house"), qPrintable(shown.join(", ")));
    QVERIFY(shown.mid(shown.size() - 2) == (QStringList{"Add to dictionary", "-"}));
    QCOMPARE(thoughts->toPlainText(), "The house and the garden");
    QCOMPARE(UnderlinedWords(*thoughts->document()), QStringList{});
    QVERIFY2(saveEnabled(*window), "a replaced word is a change of the day");
    // The field's own undo takes it back.
    thoughts->undo();
    QCOMPARE(thoughts->toPlainText(), "The hous and the garden");
    fAnswerer->PushMessageBox(QMessageBox::No);
    window->close();
}

void TestMainWindowWriting::addToDictionary() {
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "Maplewick and Maplewick";
    day->fDinner = "Maplewick";
    auto window = windowOn(std::move(day));
    window->show();
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    Find<QTabWidget>(*window, "PageControlAll")->setCurrentWidget(Find<QWidget>(*window, "TabSheetThoughts"));
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), (QStringList{"Maplewick", "Maplewick"}));
    QCOMPARE(chooseFromContextMenu(*thoughts, 2, "Add to dictionary").last(), "-");
    QCOMPARE(UnderlinedWords(*thoughts->document()), QStringList{});
    QCOMPARE(UnderlinedWords(*Find<QPlainTextEdit>(*window, "RichEditDinner")->document()), QStringList{});
    QCOMPARE(thoughts->toPlainText(), "Maplewick and Maplewick");
    QVERIFY(!saveEnabled(*window));
    QFile words(TUserWords::FileOf("en_US"));
    QVERIFY(words.open(QIODevice::ReadOnly));
    QCOMPARE(words.readAll(), QByteArray("Maplewick\n"));
}

void TestMainWindowWriting::spellCheckOff() {
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "The hous";
    {
        auto window = windowOn(std::make_unique<TDay>(CopyOfDay(*day)));
        auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
        QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"hous"});
        QAction *check = Find<QAction>(*window, "MenuItemCheckSpelling");
        QVERIFY(check->isChecked());
        check->trigger();
        QCOMPARE(UnderlinedWords(*thoughts->document()), QStringList{});
        QCOMPARE(chooseFromContextMenu(*thoughts, 6, "house"), QStringList{});
    }
    // The choice is the user's, for every diary and the next start.
    auto window = windowOn(std::move(day));
    QVERIFY(!Find<QAction>(*window, "MenuItemCheckSpelling")->isChecked());
    QTest::qWait(50);
    QCOMPARE(UnderlinedWords(*Find<QPlainTextEdit>(*window, "RichEditThoughts")->document()), QStringList{});
    Find<QAction>(*window, "MenuItemCheckSpelling")->trigger();
    QTRY_COMPARE(UnderlinedWords(*Find<QPlainTextEdit>(*window, "RichEditThoughts")->document()),
                 QStringList{"hous"});
}

void TestMainWindowWriting::languageIsTheDiarys() {
    // A German dictionary that knows "Haus" only.
    TEnvironment environment = FixedClock();
    const QString folder = fDir->filePath("dictionaries");
    WriteTestDictionary(folder);
    WriteTestDictionary(folder, "de_DE", "UTF-8", "1\nHaus\n");
    environment.dictionaryFolders = {folder};
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "Haus house";
    TDiary other;
    other.fDB.push_back(std::make_unique<TDay>(CopyOfDay(*day)));
    WriteDiaryFile(diaryPath("Other"), other);

    auto window = windowOn(std::move(day), environment);
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"Haus"});
    QVERIFY(Find<QAction>(*window, "MenuItemSpellingEnglish")->isChecked());
    Find<QAction>(*window, "MenuItemSpellingGerman")->trigger();
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"house"});
    QVERIFY(Find<QAction>(*window, "MenuItemSpellingGerman")->isChecked());
    QVERIFY(!Find<QAction>(*window, "MenuItemSpellingEnglish")->isChecked());

    // Another diary has the default language, and the first its own again.
    fAnswerer->PushFileDialog(diaryPath("Other"));
    Find<QAction>(*window, "MenuItemOpenFile")->trigger();
    QCOMPARE(window->FileName(), diaryPath("Other"));
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"Haus"});
    QVERIFY(Find<QAction>(*window, "MenuItemSpellingEnglish")->isChecked());
    fAnswerer->PushFileDialog(diaryPath());
    Find<QAction>(*window, "MenuItemOpenFile")->trigger();
    QCOMPARE(window->FileName(), diaryPath());
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), QStringList{"house"});
    QVERIFY(Find<QAction>(*window, "MenuItemSpellingGerman")->isChecked());
}

void TestMainWindowWriting::missingDictionarySaysWhichPackage() {
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fThoughts = "Haus hous";
    auto window = windowOn(std::move(day));
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), (QStringList{"Haus", "hous"}));
    Find<QAction>(*window, "MenuItemSpellingGerman")->trigger();
    QCOMPARE(statusText(*window),
             "Spell check is off: the German dictionary is not installed (Debian package hunspell-de-de).");
    QCOMPARE(UnderlinedWords(*thoughts->document()), QStringList{});
    QVERIFY(fAnswerer->Unexpected().isEmpty());
    Find<QAction>(*window, "MenuItemSpellingEnglish")->trigger();
    QTRY_COMPARE(UnderlinedWords(*thoughts->document()), (QStringList{"Haus", "hous"}));
}

void TestMainWindowWriting::newDayShowsItsTemplateYetStaysEmpty() {
    QVERIFY(StoreDayTemplates(kSettingsKey, thursdayTemplate(true)));
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(dayWithThoughts(QDate(2026, 3, 10), "Tuesday"));
    auto window = windowOn(std::move(days));
    // Today, Thursday, is new: it shows its template, and nothing changed.
    QCOMPARE(dateShown(*window), QDate(2026, 3, 12));
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Porridge");
    QCOMPARE(window->CurrentDay()->fTasks.size(), size_t(1));
    QVERIFY(!saveEnabled(*window));

    // The filled-day buttons pass over it.
    Find<QPushButton>(*window, "ButtonGoToPreviousFilledDay")->click();
    QCOMPARE(dateShown(*window), QDate(2026, 3, 10));
    QVERIFY(!IsDayFilled(*dayOf(*window->Diary(), QDate(2026, 3, 12))));
    Find<QPushButton>(*window, "ButtonGoToNextFilledDay")->click();
    QCOMPARE(dateShown(*window), QDate(2026, 3, 10));

    // Saved while shown untouched, the template stays out of the file.
    Find<QPlainTextEdit>(*window, "RichEditThoughts")->moveCursor(QTextCursor::End);
    QTest::keyClicks(Find<QPlainTextEdit>(*window, "RichEditThoughts"), " again");
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 12));
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Porridge");
    Find<QAction>(*window, "MenuItemSave")->trigger();
    TDiary saved;
    QVERIFY(ReadDiaryFile(diaryPath(), saved));
    QCOMPARE(dayOf(saved, QDate(2026, 3, 10))->fThoughts, "Tuesday again");
    const TDay *today = dayOf(saved, QDate(2026, 3, 12));
    QVERIFY(!today || !IsDayFilled(*today));
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Porridge");

    // Once written in, the day is the user's, template and all.
    QTest::keyClicks(Find<QPlainTextEdit>(*window, "RichEditThoughts"), "Sang well");
    Find<QAction>(*window, "MenuItemSave")->trigger();
    TDiary savedAgain;
    QVERIFY(ReadDiaryFile(diaryPath(), savedAgain));
    today = dayOf(savedAgain, QDate(2026, 3, 12));
    QVERIFY(today);
    QCOMPARE(today->fThoughts, "Sang well");
    QCOMPARE(today->fBreakfast, "Porridge");
    QCOMPARE(today->fTasks.size(), size_t(1));
    QCOMPARE(ToQTime(today->fTasks.front()->fFromTime), QTime(19, 0));
}

void TestMainWindowWriting::applyTemplateFillsOnlyEmptyFields() {
    QVERIFY(StoreDayTemplates(kSettingsKey, thursdayTemplate(false)));
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fBreakfast = "Eggs";
    AddTask(*day).fTask = "Dentist";
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(std::move(day));
    days.push_back(std::make_unique<TDay>(At(2026, 3, 19)));
    auto window = windowOn(std::move(days));
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Eggs");
    QCOMPARE(window->CurrentDay()->fTasks.size(), size_t(1));

    Find<QAction>(*window, "MenuItemApplyTemplate")->trigger();
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Eggs");
    const TDay &shown = *window->CurrentDay();
    QCOMPARE(shown.fTasks.size(), size_t(2));
    QCOMPARE(shown.fTasks.front()->fTask, "Dentist");
    QCOMPARE(shown.fTasks.back()->fTask, "Choir rehearsal");
    QCOMPARE(ToQTime(shown.fTasks.back()->fToTime), QTime(21, 0));
    QVERIFY(saveEnabled(*window));
    QCOMPARE(statusText(*window), "The template filled the empty fields of the day.");
    Find<QAction>(*window, "MenuItemApplyTemplate")->trigger();
    QCOMPARE(window->CurrentDay()->fTasks.size(), size_t(2));
    QCOMPARE(statusText(*window), "The day already holds everything of its template.");

    // Asked for on an empty day, the template makes a filled day.
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 19));
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), QString());
    Find<QAction>(*window, "MenuItemApplyTemplate")->trigger();
    QCOMPARE(fieldText(*window, "RichEditBreakfast"), "Porridge");
    Find<QAction>(*window, "MenuItemSave")->trigger();
    TDiary saved;
    QVERIFY(ReadDiaryFile(diaryPath(), saved));
    QCOMPARE(dayOf(saved, QDate(2026, 3, 19))->fBreakfast, "Porridge");
    QCOMPARE(dayOf(saved, QDate(2026, 3, 12))->fTasks.size(), size_t(2));
}

void TestMainWindowWriting::templateEditorRefusesANumberThatIsNot() {
    auto window = windowOn(std::make_unique<TDay>(At(2026, 3, 12)));
    bool refusedStaysOpen = false;
    fAnswerer->Push([&](QWidget *aDialog) {
        auto *weight = aDialog->findChild<QLineEdit *>("EditWeight1");
        auto *ok = aDialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        weight->setText("heavy");
        ok->click();
        refusedStaysOpen = aDialog->isVisible();
        weight->setText("72");
        ok->click();
    });
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    Find<QAction>(*window, "MenuItemDayTemplates")->trigger();
    QVERIFY(fAnswerer->Idle());
    QVERIFY(refusedStaysOpen);
    QCOMPARE(fAnswerer->Texts().size(), 1);
    QVERIFY2(fAnswerer->Texts().front().startsWith("The template can not be kept: Morning Weight:"),
             qPrintable(fAnswerer->Texts().front()));
    QCOMPARE(ReadDayTemplates(kSettingsKey).Slot(TDayTemplates::kAllDays).fWeightAtMorning, 72.0);
}

void TestMainWindowWriting::onThisDayShowsThePickedYear() {
    std::vector<std::unique_ptr<TDay>> days;
    days.push_back(dayWithThoughts(QDate(2023, 3, 12), "Three years ago"));
    days.push_back(dayWithThoughts(QDate(2025, 3, 12), "A year ago"));
    days.back()->fWeightAtMorning = 71.5;
    days.push_back(std::make_unique<TDay>(At(2024, 3, 12))); // empty: not listed
    days.push_back(dayWithThoughts(QDate(2026, 3, 12), "Today"));
    auto window = windowOn(std::move(days));
    QStringList listed;
    fAnswerer->Push([&](QWidget *aDialog) {
        auto *list = aDialog->findChild<QListWidget *>("ListOnThisDay");
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Find<QAction>(*window, "MenuItemOnThisDay")->trigger();
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed[0].contains("2025") && listed[0].contains("71.5") && listed[0].endsWith(": A year ago"),
             qPrintable(listed[0]));
    QVERIFY2(listed[1].contains("2023") && listed[1].endsWith(": Three years ago"), qPrintable(listed[1]));
    QCOMPARE(dateShown(*window), QDate(2023, 3, 12));
    QCOMPARE(fieldText(*window, "RichEditThoughts"), "Three years ago");
}

void TestMainWindowWriting::wordCountAndWritingStreak() {
    std::vector<std::unique_ptr<TDay>> days;
    for (int back = 1; back <= 3; ++back)
        days.push_back(dayWithThoughts(QDate(2026, 3, 12).addDays(-back), "Written"));
    days.push_back(dayWithThoughts(QDate(2026, 3, 12), "Three short words"));
    auto window = windowOn(std::move(days));
    QCOMPARE(Find<QLabel>(*window, "LabelThoughtsWordCount")->text(), "3 words");
    QCOMPARE(Find<QLabel>(*window, "LabelWritingStreak")->text(), "Writing streak: 4 days");
    auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
    thoughts->selectAll();
    QTest::keyClick(thoughts, Qt::Key_Delete);
    QCOMPARE(Find<QLabel>(*window, "LabelThoughtsWordCount")->text(), "0 words");
    // A day emptied breaks nothing before it.
    Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(QDate(2026, 3, 11));
    QCOMPARE(Find<QLabel>(*window, "LabelWritingStreak")->text(), "Writing streak: 3 days");
    QCOMPARE(Find<QLabel>(*window, "LabelThoughtsWordCount")->text(), "1 word");
    fAnswerer->PushMessageBox(QMessageBox::No);
    window->close();
}

QTEST_MAIN(TestMainWindowWriting)
#include "tst_main_window_writing.moc"
