// The main window as a user meets it: start-up and closing, the day shown in
// the controls, the key filters, the commit and the changed flag.

#include "app/main/UnitMainForm.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/WindowTitle.h"

#include "model/DiaryReader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QString kOnlyIntegers = QStringLiteral("Only integers are allowed!");
const QString kOnlyFloats = QStringLiteral("Only floating point numbers are allowed!");

bool saveEnabled(QWidget &aWindow) {
    const bool button = Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled();
    const bool item = Find<QAction>(aWindow, "MenuItemSave")->isEnabled();
    return button && item;
}

bool saveDisabled(QWidget &aWindow) {
    return !Find<QToolButton>(aWindow, "ToolButtonSaveFile")->isEnabled() &&
           !Find<QAction>(aWindow, "MenuItemSave")->isEnabled();
}

QStringList visibleRecentItems(QWidget &aWindow) {
    QStringList captions;
    for (int k = 1; k <= 6; ++k) {
        auto *item = aWindow.findChild<QAction *>(QStringLiteral("MenuItemRecentFile%1").arg(k));
        if (item && item->isVisible())
            captions << item->text();
    }
    return captions;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithoutSettings();
    void startWithDeletedLastFile();
    void startWithGarbageLastFile();
    void opensDiaryWithoutToday();
    void closingNewDiaryKeepsSettings();
    void closingStoresLastFileAndRecentFiles();

    void showsDayInControls_data();
    void showsDayInControls();
    void weekdayFollowsDate_data();
    void weekdayFollowsDate();

    void keyFiltersInWindow_data();
    void keyFiltersInWindow();
    void leavingNumberFieldNormalises_data();
    void leavingNumberFieldNormalises();
    void enterAndEscapeInANumberField_data();
    void enterAndEscapeInANumberField();
    void dateSwitchCommitsPreviousDay();
    void sameDateShowsNothingAgain();
    void changedFlag_data();
    void changedFlag();
    void conversionErrorInCommit();
    void conversionErrorAbandonsDateSwitch();
    void aboutBox();

private:
    // A window on a diary holding aDay as today's day (other days optional).
    std::unique_ptr<TmainForm> windowOn(std::unique_ptr<TDay> aDay);
    void showAndActivate(QWidget &aWindow);
    // Types aText into the number edit aName as a user would and leaves it.
    void retype(TmainForm &aWindow, const char *aName, const QString &aText);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

void TestMainWindow::init() {
    ClearSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
}

void TestMainWindow::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                         [](QWidget *w) { return w->isVisible(); }));
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<TmainForm> TestMainWindow::windowOn(std::unique_ptr<TDay> aDay) {
    TDiary diary;
    diary.fDB.push_back(std::move(aDay));
    const QString path = fDir->filePath(QStringLiteral("Diary.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});
    return std::make_unique<TmainForm>(FixedClock());
}

void TestMainWindow::showAndActivate(QWidget &aWindow) {
    aWindow.show();
    QApplication::setActiveWindow(&aWindow);
    QVERIFY(QTest::qWaitForWindowActive(&aWindow));
}

void TestMainWindow::retype(TmainForm &aWindow, const char *aName, const QString &aText) {
    auto *edit = Find<QLineEdit>(aWindow, aName);
    QVERIFY(edit);
    Find<QTabWidget>(aWindow, "PageControlAll")->setCurrentWidget(Find<QWidget>(aWindow, "TabSheetHealth"));
    if (!edit->isVisible())
        Find<QTabWidget>(aWindow, "PageControlAll")
            ->setCurrentWidget(Find<QWidget>(aWindow, "TabSheetWeather"));
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, aText);
    edit->clearFocus();
}

void TestMainWindow::startsWithoutSettings() {
    QVERIFY(!QFile::exists(SettingsFileName()));
    TmainForm window(FixedClock());
    QVERIFY2(QFile::exists(SettingsFileName()), "reading the settings creates their key");
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QVERIFY(window.FileName().isEmpty());
    QVERIFY(visibleRecentItems(window).isEmpty());
    QVERIFY(saveDisabled(window));
    QVERIFY(window.Diary());
    QCOMPARE(window.Diary()->fDB.size(), std::size_t(1));
    QCOMPARE(ToQDate(window.CurrentDay()->fDate), QDate(2026, 3, 12));
    QCOMPARE(Find<QDateTimeEdit>(window, "DateTimePicker1")->date(), QDate(2026, 3, 12));
    QCOMPARE(Find<QLabel>(window, "LabelDayOfWeek")->text(), QStringLiteral("Thursday"));
    for (const char *pages : {"PageControlAll", "PageControlHealth", "PageControlWeather"})
        QCOMPARE(Find<QTabWidget>(window, pages)->currentIndex(), 0);
}

void TestMainWindow::startWithDeletedLastFile() {
    const QString first = fDir->filePath(QStringLiteral("Gone.Maplewick"));
    const QString second = QStringLiteral("/elsewhere/Gone.Maplewick");
    StoreSettings(first, {first, second, QStringLiteral("/x/Tom & Jerry.Maplewick")});
    TmainForm window(FixedClock());
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), "a vanished last file is dropped silently");
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QCOMPARE(visibleRecentItems(window),
             (QStringList{QStringLiteral("&A Gone.Maplewick"), QStringLiteral("&B Gone.Maplewick"),
                          QStringLiteral("&C Tom && Jerry.Maplewick")}));
}

void TestMainWindow::startWithGarbageLastFile() {
    const QString path = fDir->filePath(QStringLiteral("Garbage.Maplewick"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x0a\x00\x00\x00\xff\xff\xff\xff\xff garbage", 18));
    file.close();
    StoreSettings(path, {path});
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    TmainForm window(FixedClock());
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(),
             QStringList{QStringLiteral("File ") + path + " can not be opened! A new file will be opened!"});
    QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::NoIcon);
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: NewFile.Maplewick"));
    QVERIFY(window.FileName().isEmpty());
    QCOMPARE(window.Diary()->fDB.size(), std::size_t(1));
    QVERIFY(saveDisabled(window));
}

void TestMainWindow::opensDiaryWithoutToday() {
    TDiary diary;
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 20)));
    diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 1)));
    diary.fDB.back()->fThoughts = QStringLiteral("first of March");
    const QString path = fDir->filePath(QStringLiteral("NoToday.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});

    TmainForm window(FixedClock());
    QCOMPARE(ShownTitle(window), QStringLiteral("Maplewick: ") + path);
    QCOMPARE(window.FileName(), path);
    const auto &days = window.Diary()->fDB;
    QCOMPARE(days.size(), std::size_t(3));
    QCOMPARE(ToQDate(days[0]->fDate), QDate(2026, 3, 1));
    QCOMPARE(ToQDate(days[1]->fDate), QDate(2026, 3, 12));
    QCOMPARE(ToQDate(days[2]->fDate), QDate(2026, 3, 20));
    QCOMPARE(window.CurrentDay(), days[1].get());
    QVERIFY(Find<QPlainTextEdit>(window, "RichEditThoughts")->toPlainText().isEmpty());
    QVERIFY2(saveDisabled(window), "creating today's day is not a change");
    QCOMPARE(TMWFileUtils::RecentFiles[0], path);
    QCOMPARE(visibleRecentItems(window), QStringList{QStringLiteral("&A NoToday.Maplewick")});
}

void TestMainWindow::closingNewDiaryKeepsSettings() {
    StoreSettings(QStringLiteral("/gone/Last.Maplewick"), {QStringLiteral("/gone/Last.Maplewick")});
    // The last file and the recent files; the window's place is stored apart.
    const auto diaryValues = [] {
        QSettings settings(SettingsFileName(), QSettings::IniFormat);
        QStringList values;
        for (const QString &key : settings.childKeys())
            if (key != QLatin1String("WindowGeometry"))
                values << key + u'=' + settings.value(key).toString();
        return values;
    };
    const QStringList before = diaryValues();
    QCOMPARE(before.size(), 7);
    {
        TmainForm window(FixedClock());
        window.close();
        QVERIFY(!window.Diary());
    }
    QCOMPARE(diaryValues(), before);
}

void TestMainWindow::closingStoresLastFileAndRecentFiles() {
    TDiary diary;
    const QString path = fDir->filePath(QStringLiteral("Kept.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {QStringLiteral("/a/Other.Maplewick")});
    {
        TmainForm window(FixedClock());
        window.close();
    }
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    QCOMPARE(settings.value("LastFilename").toString(), path);
    QCOMPARE(settings.value("RecentFile1").toString(), path);
    QCOMPARE(settings.value("RecentFile2").toString(), QStringLiteral("/a/Other.Maplewick"));
}

void TestMainWindow::showsDayInControls_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("temperature");
    QTest::newRow("point") << "en_US"
                           << "36.5";
    QTest::newRow("comma") << "de_DE"
                           << "36,5";
}

void TestMainWindow::showsDayInControls() {
    QFETCH(QString, locale);
    QFETCH(QString, temperature);
    QLocale::setDefault(QLocale(locale));
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fTemperatureAtMorning = 36.5;
    day->fPulseAtLunch = 72;
    day->fHeartArrhythmiaSymbolAppearsAtEvening = true;
    day->fWeatherPressure = 0.000001;
    day->fWeatherTemperatureOvernight = -3;
    day->fWeatherWindDirection = QStringLiteral("Breezy from the hills");
    day->fBrunch = QStringLiteral("Pancakes\nand tea");
    day->fThoughts = QStringLiteral("Quiet day");
    auto window = windowOn(std::move(day));

    QCOMPARE(Find<QLineEdit>(*window, "EditTemperature1")->text(), temperature);
    QCOMPARE(Find<QLineEdit>(*window, "EditPuls2")->text(), QStringLiteral("72"));
    QCOMPARE(Find<QLineEdit>(*window, "EditWeight1")->text(), QStringLiteral("0"));
    QVERIFY(Find<QCheckBox>(*window, "CheckBoxHeartArrhythmiaSymbolAppears3")->isChecked());
    QVERIFY(!Find<QCheckBox>(*window, "CheckBoxHeartArrhythmiaSymbolAppears1")->isChecked());
    QCOMPARE(Find<QLineEdit>(*window, "EditWeatherPressure")->text(), QStringLiteral("1E-6"));
    QCOMPARE(Find<QLineEdit>(*window, "EditWeatherTemperatureOvernight")->text(), QStringLiteral("-3"));
    QCOMPARE(Find<QComboBox>(*window, "ComboBoxWeatherWindDirection")->currentText(),
             QStringLiteral("Breezy from the hills"));
    QVERIFY2(Find<QComboBox>(*window, "ComboBoxWeatherMoonPhase")->currentText().isEmpty(),
             "an empty moon phase shows empty, not the first item");
    QCOMPARE(Find<QPlainTextEdit>(*window, "RichEditBrunch")->toPlainText(),
             QStringLiteral("Pancakes\nand tea"));
    QCOMPARE(Find<QPlainTextEdit>(*window, "RichEditThoughts")->toPlainText(), QStringLiteral("Quiet day"));
    QVERIFY(saveDisabled(*window));
}

void TestMainWindow::weekdayFollowsDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("weekday");
    QTest::newRow("Sunday") << QDate(2026, 3, 15) << "Sunday";
    QTest::newRow("Saturday") << QDate(2026, 3, 14) << "Saturday";
}

void TestMainWindow::weekdayFollowsDate() {
    QFETCH(QDate, date);
    QFETCH(QString, weekday);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // the names stay English
    TmainForm window(FixedClock());
    Find<QDateTimeEdit>(window, "DateTimePicker1")->setDate(date);
    QCOMPARE(ToQDate(window.CurrentDay()->fDate), date);
    QCOMPARE(Find<QLabel>(window, "LabelDayOfWeek")->text(), weekday);
}

void TestMainWindow::keyFiltersInWindow_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("letter in pulse") << "en_US"
                                     << "EditPuls1"
                                     << "a"
                                     << "0" << QStringList{kOnlyIntegers};
    QTest::newRow("minus in pulse") << "en_US"
                                    << "EditPuls3"
                                    << "-"
                                    << "0" << QStringList{kOnlyIntegers};
    QTest::newRow("separator in oxygen") << "en_US"
                                         << "EditOxygenSaturation2"
                                         << "."
                                         << "0" << QStringList{kOnlyIntegers};
    QTest::newRow("minus anywhere in weather") << "en_US"
                                               << "EditWeatherTemperatureMorning"
                                               << "1-2"
                                               << "01-2" << QStringList{};
    QTest::newRow("comma, then a second") << "de_DE"
                                          << "EditTemperature1"
                                          << ",,"
                                          << "0," << QStringList{kOnlyFloats};
    QTest::newRow("point under comma") << "de_DE"
                                       << "EditWeight3"
                                       << "."
                                       << "0" << QStringList{kOnlyFloats};
    QTest::newRow("minus in pressure") << "en_US"
                                       << "EditWeatherPressure"
                                       << "-"
                                       << "0" << QStringList{kOnlyFloats};
    QTest::newRow("humidity letter") << "en_US"
                                     << "EditWeatherHumidity"
                                     << "x"
                                     << "0" << QStringList{kOnlyIntegers};
}

void TestMainWindow::keyFiltersInWindow() {
    QFETCH(QString, locale);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QLocale::setDefault(QLocale(locale));
    TmainForm window(FixedClock());
    auto *control = window.findChild<QLineEdit *>(edit);
    QVERIFY(control);
    control->setCursorPosition(control->text().size());
    for (qsizetype i = 0; i < messages.size(); ++i)
        fAnswerer->PushMessageBox(QMessageBox::Ok);
    QTest::keyClicks(control, typed);
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), messages);
    for (QMessageBox::Icon icon : fAnswerer->Icons())
        QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(control->text(), shown);
}

void TestMainWindow::leavingNumberFieldNormalises_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("emptied weight") << "EditWeight1"
                                    << ""
                                    << "0";
    QTest::newRow("lone minus") << "EditWeatherTemperatureEvening"
                                << "-"
                                << "0";
    QTest::newRow("negative") << "EditWeatherTemperatureEvening"
                              << "-5"
                              << "-5";
    QTest::newRow("emptied wind speed") << "EditWeatherWindSpeed"
                                        << ""
                                        << "0";
}

void TestMainWindow::leavingNumberFieldNormalises() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TmainForm window(FixedClock());
    showAndActivate(window);
    retype(window, qPrintable(edit), typed);
    QCOMPARE(window.findChild<QLineEdit *>(edit)->text(), shown);
    if (edit == QLatin1String("EditWeatherTemperatureEvening"))
        QCOMPARE(window.CurrentDay()->fWeatherTemperatureEvening, shown.toInt());
    QCOMPARE(saveEnabled(window), shown != QLatin1String("0"));
}

void TestMainWindow::enterAndEscapeInANumberField_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("taken");
    // Enter takes the field into the day as leaving it does (an emptied field
    // shows "0" again); Escape leaves it as typed. Neither is refused.
    for (const auto &[name, key] :
         {std::pair{"Enter", Qt::Key_Return}, std::pair{"keypad Enter", Qt::Key_Enter}}) {
        QTest::addRow("%s in an integer field", name) << "EditPuls1"
                                                      << "64" << key << "64" << 64.0;
        QTest::addRow("%s in a decimal field", name) << "EditTemperature1"
                                                     << "36.6" << key << "36.6" << 36.6;
        QTest::addRow("%s in a field with a minus sign", name) << "EditWeatherTemperatureMorning"
                                                               << "-3" << key << "-3" << -3.0;
        QTest::addRow("%s in the emptied amount", name) << "EditTotalPurchaseAmount"
                                                        << "" << key << "0" << 0.0;
    }
    QTest::newRow("Escape in an integer field") << "EditPuls1"
                                                << "64" << Qt::Key_Escape << "64" << 0.0;
    QTest::newRow("Escape in a decimal field") << "EditTemperature1"
                                               << "36.6" << Qt::Key_Escape << "36.6" << 0.0;
    QTest::newRow("Escape in a field with a minus sign") << "EditWeatherTemperatureMorning"
                                                         << "-3" << Qt::Key_Escape << "-3" << 0.0;
    QTest::newRow("Escape in the emptied amount") << "EditTotalPurchaseAmount"
                                                  << "" << Qt::Key_Escape << "" << 0.0;
}

void TestMainWindow::enterAndEscapeInANumberField() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(Qt::Key, key);
    QFETCH(QString, shown);
    QFETCH(double, taken);
    auto stored = std::make_unique<TDay>(At(2026, 3, 12));
    auto &trip = AddEntry(stored->fShoppings, stored->fLastShoppingID);
    trip.fTotalPurchaseAmount = 4;
    auto window = windowOn(std::move(stored));
    showAndActivate(*window);
    TDay &day = *window->CurrentDay();
    auto *control = window->findChild<QLineEdit *>(edit);
    QVERIFY(control);
    auto *pages = Find<QTabWidget>(*window, "PageControlAll");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(control))
            pages->setCurrentIndex(i);
    control->setFocus();
    QVERIFY(control->hasFocus());
    control->selectAll();
    QTest::keyClick(control, Qt::Key_Backspace);
    QTest::keyClicks(control, typed);
    QTest::keyClick(control, key);

    QCOMPARE(control->text(), shown);
    QVERIFY(control->hasFocus());
    const double inDay = edit == QLatin1String("EditPuls1")          ? day.fPulseAtMorning
                         : edit == QLatin1String("EditTemperature1") ? day.fTemperatureAtMorning
                         : edit == QLatin1String("EditWeatherTemperatureMorning")
                             ? double(day.fWeatherTemperatureMorning)
                             : day.fShoppings.front()->fTotalPurchaseAmount;
    QCOMPARE(inDay, taken);
    QVERIFY(!window->Busy());
    // No message box: the answerer found none (checked in cleanup).
}

void TestMainWindow::dateSwitchCommitsPreviousDay() {
    TmainForm window(FixedClock());
    TDay *dayA = window.CurrentDay();
    QTest::keyClicks(Find<QPlainTextEdit>(window, "RichEditBreakfast"), QStringLiteral("eggs"));
    auto *temperature = Find<QLineEdit>(window, "EditTemperature1");
    temperature->setText(QStringLiteral("37.2")); // typed, the field not left yet
    auto *moon = Find<QComboBox>(window, "ComboBoxWeatherMoonPhase");
    moon->setCurrentIndex(4);

    auto *picker = Find<QDateTimeEdit>(window, "DateTimePicker1");
    picker->setDate(QDate(2026, 3, 13));
    TDay *dayB = window.CurrentDay();
    QVERIFY(dayB != dayA);
    QCOMPARE(dayA->fBreakfast, QStringLiteral("eggs"));
    QCOMPARE(dayA->fTemperatureAtMorning, 37.2);
    QCOMPARE(dayA->fWeatherMoonPhase, QStringLiteral("Full Moon"));
    QVERIFY(Find<QPlainTextEdit>(window, "RichEditBreakfast")->toPlainText().isEmpty());
    QCOMPARE(temperature->text(), QStringLiteral("0"));
    QCOMPARE(Find<QLabel>(window, "LabelDayOfWeek")->text(), QStringLiteral("Friday"));
    // The new day carries the time of day the picker held.
    QCOMPARE(ToQDateTime(dayB->fDate), QDateTime(QDate(2026, 3, 13), QTime(10, 30)));
    QVERIFY(saveEnabled(window));

    picker->setDate(QDate(2026, 3, 12));
    QCOMPARE(window.CurrentDay(), dayA);
    QCOMPARE(Find<QPlainTextEdit>(window, "RichEditBreakfast")->toPlainText(), QStringLiteral("eggs"));
    QCOMPARE(temperature->text(), QStringLiteral("37.2"));
    QCOMPARE(moon->currentText(), QStringLiteral("Full Moon"));
}

void TestMainWindow::sameDateShowsNothingAgain() {
    TmainForm window(FixedClock());
    auto *thoughts = Find<QPlainTextEdit>(window, "RichEditThoughts");
    thoughts->setPlainText(QStringLiteral("typed"));
    auto *picker = Find<QDateTimeEdit>(window, "DateTimePicker1");
    picker->setTime(QTime(18, 0)); // the same calendar day at another time
    picker->setDate(QDate(2026, 3, 12));
    emit picker->dateChanged(picker->date());
    QCOMPARE(thoughts->toPlainText(), QStringLiteral("typed"));
    QCOMPARE(window.CurrentDay()->fThoughts, QStringLiteral("typed"));
    QCOMPARE(window.Diary()->fDB.size(), std::size_t(1));
}

void TestMainWindow::changedFlag_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("storedTemperature");
    QTest::addColumn<bool>("changed");
    QTest::newRow("key release in thoughts") << "thoughts" << 36.5 << true;
    QTest::newRow("numeric field left unchanged") << "leave" << 36.5 << false;
    QTest::newRow("numeric field changed and left") << "change" << 36.5 << true;
    QTest::newRow("check box clicked") << "check" << 36.5 << true;
    QTest::newRow("wind direction picked") << "combo" << 36.5 << true;
    QTest::newRow("value beyond 15 digits, left unchanged") << "leave" << 36.123456789012345 << true;
}

void TestMainWindow::changedFlag() {
    QFETCH(QString, action);
    QFETCH(double, storedTemperature);
    QFETCH(bool, changed);
    auto day = std::make_unique<TDay>(At(2026, 3, 12));
    day->fTemperatureAtMorning = storedTemperature;
    day->fHealthCondition = QStringLiteral("line one\r\nline two"); // as written on Windows
    auto window = windowOn(std::move(day));
    showAndActivate(*window);
    QVERIFY(saveDisabled(*window));

    if (action == QLatin1String("thoughts")) {
        QTest::keyClick(Find<QPlainTextEdit>(*window, "RichEditThoughts"), Qt::Key_X);
    } else if (action == QLatin1String("leave")) {
        auto *edit = Find<QLineEdit>(*window, "EditTemperature1");
        Find<QTabWidget>(*window, "PageControlAll")
            ->setCurrentWidget(Find<QWidget>(*window, "TabSheetHealth"));
        edit->setFocus();
        edit->clearFocus();
    } else if (action == QLatin1String("change")) {
        retype(*window, "EditWeight2", QStringLiteral("81"));
    } else if (action == QLatin1String("check")) {
        Find<QTabWidget>(*window, "PageControlAll")
            ->setCurrentWidget(Find<QWidget>(*window, "TabSheetHealth"));
        QTest::mouseClick(Find<QCheckBox>(*window, "CheckBoxHeartArrhythmiaSymbolAppears2"), Qt::LeftButton);
    } else {
        Find<QComboBox>(*window, "ComboBoxWeatherWindDirection")->setCurrentIndex(2);
    }
    QCOMPARE(saveEnabled(*window), changed);
    QVERIFY2(window->CurrentDay()->fHealthCondition == QStringLiteral("line one\r\nline two"),
             "an unchanged text keeps its stored line breaks through a commit");
}

void TestMainWindow::conversionErrorInCommit() {
    TmainForm window(FixedClock());
    showAndActivate(window);
    TDay *day = window.CurrentDay();
    Find<QPlainTextEdit>(window, "RichEditBreakfast")->setPlainText(QStringLiteral("toast"));
    Find<QPlainTextEdit>(window, "RichEditThoughts")->setPlainText(QStringLiteral("after the bad field"));
    Find<QLineEdit>(window, "EditWeatherTemperatureEvening")->setText(QStringLiteral("4"));
    auto *morning = Find<QLineEdit>(window, "EditWeatherTemperatureMorning");
    Find<QTabWidget>(window, "PageControlAll")->setCurrentWidget(Find<QWidget>(window, "TabSheetWeather"));
    morning->setFocus();
    morning->setText(QStringLiteral("5-")); // pasted past the key filter
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    morning->clearFocus();
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'5-' ist kein gültiger Integerwert.")});
    QCOMPARE(fAnswerer->Titles(), QStringList{QStringLiteral("Maplewick")});
    QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::Critical);
    // The fields before the bad one were taken, the ones after it were not.
    QCOMPARE(day->fBreakfast, QStringLiteral("toast"));
    QCOMPARE(day->fWeatherTemperatureEvening, 4);
    QVERIFY(day->fThoughts.isEmpty());
    QCOMPARE(morning->text(), QStringLiteral("5-"));
    QVERIFY2(saveEnabled(window), "the change check found the breakfast first");
    QVERIFY(!window.Busy());

    // Corrected, the next commit takes everything.
    showAndActivate(window);
    morning->setFocus();
    QVERIFY(morning->hasFocus());
    morning->setText(QStringLiteral("-5"));
    morning->clearFocus();
    QCOMPARE(day->fWeatherTemperatureMorning, -5);
    QCOMPARE(day->fThoughts, QStringLiteral("after the bad field"));
}

void TestMainWindow::conversionErrorAbandonsDateSwitch() {
    TmainForm window(FixedClock());
    TDay *day = window.CurrentDay();
    Find<QLineEdit>(window, "EditGlucoseLevel2")->setText(QStringLiteral("1.2.3"));
    fAnswerer->PushMessageBox(QMessageBox::Ok);
    auto *picker = Find<QDateTimeEdit>(window, "DateTimePicker1");
    picker->setDate(QDate(2026, 3, 20));
    QVERIFY(fAnswerer->Idle());
    QCOMPARE(fAnswerer->Texts(), QStringList{QStringLiteral("'1.2.3' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(picker->date(), QDate(2026, 3, 20));
    QCOMPARE(window.CurrentDay(), day);
    QCOMPARE(window.Diary()->fDB.size(), std::size_t(1));
    QCOMPARE(Find<QLabel>(window, "LabelDayOfWeek")->text(), QStringLiteral("Thursday"));
    QVERIFY(!window.Busy());
}

void TestMainWindow::aboutBox() {
    TmainForm window(FixedClock());
    showAndActivate(window);
    QStringList texts;
    bool modal = false;
    fAnswerer->Push([&](QWidget *aDialog) {
        modal = aDialog->isModal() && QApplication::activeModalWidget() == aDialog;
        texts << aDialog->windowTitle();
        for (QLabel *label : aDialog->findChildren<QLabel *>())
            texts << label->text();
        QCOMPARE(aDialog->size(), QSize(482, 194));
        auto *ok = aDialog->findChild<QPushButton *>(QStringLiteral("ButtonOk"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        ok->click();
    });
    Find<QAction>(window, "MenuItemAbout")->trigger();
    QVERIFY(fAnswerer->Idle());
    QVERIFY(modal);
    QVERIFY(texts.contains(QStringLiteral("About")));
    QVERIFY(texts.contains(QStringLiteral("Maplewick")));
    QVERIFY(texts.contains(QStringLiteral("Version 1.30.1.67")));
    QVERIFY(!window.Busy());

    // The close box closes it as well.
    fAnswerer->Push([](QWidget *aDialog) { aDialog->close(); });
    Find<QAction>(window, "MenuItemAbout")->trigger();
    QVERIFY(fAnswerer->Idle());
    QVERIFY(!window.Busy());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
