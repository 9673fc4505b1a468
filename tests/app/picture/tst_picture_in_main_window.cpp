// The picture page and the charts in the real main window: a loaded picture
// reaches its day at the commit and the file at a save, stays byte for byte
// through reopening, a committed reading moves its point at once, and the
// charts' value axes are readable at the window's first size in every view.

#include "app/main/UnitMainForm.h"
#include "app/picture/ImageOfTheDay.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/DialogHelper.h"

#include "model/DiaryReader.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// Answers the next file dialog by typing aFileName into its name edit.
void pushTypedFileName(TDialogAnswerer &aAnswerer, const QString &aFileName) {
    aAnswerer.Push([aFileName](QWidget *aDialog) {
        auto *dialog = qobject_cast<QFileDialog *>(aDialog);
        auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            static_cast<QDialog *>(aDialog)->reject();
            return;
        }
        edit->setText(aFileName);
        static_cast<QDialog *>(dialog)->accept();
    });
}

const TImageOfTheDay &imageOf(QWidget &aWindow) {
    return *dynamic_cast<TImageOfTheDay *>(Find<QWidget>(aWindow, "ImageOfTheDay"));
}

bool saveEnabled(QWidget &aWindow) {
    return Find<QAction>(aWindow, "MenuItemSave")->isEnabled();
}

// The texts a chart shows (title, axis labels, legend) and are not hidden.
QStringList shownTexts(QChartView &aView) {
    QStringList texts;
    for (const QGraphicsItem *item : aView.scene()->items()) {
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (text && text->isVisible())
            texts << text->toPlainText();
    }
    return texts;
}

// Checks the value labels of aView: at least two shown, none shortened, all
// in the locale's number format (its separator, no grouping).
void checkValueLabels(QChartView &aView, const QString &aView_) {
    QTest::qWait(10); // the chart lays out its items when events run
    const QStringList texts = shownTexts(aView);
    int values = 0;
    const QLocale locale;
    for (const QString &text : texts) {
        QVERIFY2(!text.contains(u'…') && !text.endsWith(QLatin1String("...")),
                 qPrintable(aView_ + QStringLiteral(": ") + texts.join(u'|')));
        bool number = false;
        locale.toDouble(text, &number);
        if (!number)
            continue;
        ++values;
        const QChar foreign = locale.decimalPoint() == QLatin1String(".") ? u',' : u'.';
        QVERIFY2(!text.contains(foreign), qPrintable(aView_ + QStringLiteral(": ") + text));
    }
    QVERIFY2(values >= 2, qPrintable(aView_ + QStringLiteral(": ") + texts.join(u'|')));
}

} // namespace

class TestPictureInMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadSaveReopen();
    void loadedPictureStaysWithItsDay();
    void deletedPictureLeavesTheDay();
    void committedReadingMovesItsPoint();
    void valueAxisReadableInEveryView_data();
    void valueAxisReadableInEveryView();

private:
    void loadPicture(TmainForm &aWindow, const QString &aFileName);
    void pickDate(TmainForm &aWindow, QDate aDate);

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
    QString fPictureFile;
    QByteArray fPicture;
};

void TestPictureInMainWindow::init() {
    ClearSettings();
    fDir = std::make_unique<QTemporaryDir>();
    fAnswerer = std::make_unique<TDialogAnswerer>();
    fPictureFile = fDir->filePath(QStringLiteral("photo.jpg"));
    fPicture = Jpeg(QSize(2000, 1000));
    QFile file(fPictureFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(fPicture) == fPicture.size());
}

void TestPictureInMainWindow::cleanup() {
    QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
    QVERIFY(fAnswerer->Idle());
    fAnswerer.reset();
    QLocale::setDefault(QLocale::c());
}

void TestPictureInMainWindow::valueAxisReadableInEveryView_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("point") << "en_US";
    QTest::newRow("comma") << "de_DE";
}

void TestPictureInMainWindow::valueAxisReadableInEveryView() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Three weeks of ordinary readings, up to today.
    TDiary diary;
    const QDate today = TodayDateTime().date();
    for (int d = 0; d < 21; ++d) {
        auto day = std::make_unique<TDay>(At(2026, 2, 20, QTime(9, 0)) + d);
        const double wave = (d % 5) / 4.0; // 0 to 1
        for (auto [temperature, pulse, sys, dia, oxygen, glucose, weight] :
             {std::tie(day->fTemperatureAtMorning, day->fPulseAtMorning, day->fBloodPressureSysAtMorning,
                       day->fBloodPressureDiaAtMorning, day->fOxygenSaturationAtMorning,
                       day->fGlucoseLevelAtMorning, day->fWeightAtMorning),
              std::tie(day->fTemperatureAtLunch, day->fPulseAtLunch, day->fBloodPressureSysAtLunch,
                       day->fBloodPressureDiaAtLunch, day->fOxygenSaturationAtLunch,
                       day->fGlucoseLevelAtLunch, day->fWeightAtLunch),
              std::tie(day->fTemperatureAtEvening, day->fPulseAtEvening, day->fBloodPressureSysAtEvening,
                       day->fBloodPressureDiaAtEvening, day->fOxygenSaturationAtEvening,
                       day->fGlucoseLevelAtEvening, day->fWeightAtEvening)}) {
            temperature = 36.2 + wave * 1.3;
            pulse = 58 + wave * 30;
            sys = 118 + wave * 25;
            dia = 72 + wave * 15;
            oxygen = 95 + wave * 4;
            glucose = 4.8 + wave * 1.7;
            weight = 81.3 - wave * 0.9;
        }
        day->fWeatherTemperatureMorning = int(wave * 11) - 3;
        day->fWeatherTemperatureAfternoon = int(wave * 14) + 2;
        day->fWeatherTemperatureEvening = int(wave * 9);
        day->fWeatherTemperatureOvernight = int(wave * 8) - 6;
        day->fWeatherHumidity = 40 + int(wave * 50);
        day->fWeatherPressure = 1003.5 + wave * 19;
        day->fWeatherWindSpeed = int(wave * 35);
        day->fWeatherUVIndex = int(wave * 8);
        diary.fDB.push_back(std::move(day));
    }
    QCOMPARE(ToQDate(diary.fDB.back()->fDate), today);
    const QString path = fDir->filePath(QStringLiteral("Readings.Maplewick"));
    WriteDiaryFile(path, diary);
    StoreSettings(path, {});

    TmainForm window(FixedClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *pages = Find<QTabWidget>(window, "PageControlAll");
    pages->setCurrentWidget(Find<QWidget>(window, "TabSheetHealth"));
    Find<QTabWidget>(window, "PageControlHealth")->setCurrentIndex(1);
    auto *healthValue = Find<QComboBox>(window, "ComboBoxHealthValue");
    auto *healthChart = Find<QChartView>(window, "ChartHealthValue");
    const QList<QAbstractButton *> types =
        Find<QWidget>(window, "RadioGroupChartType")->findChildren<QAbstractButton *>();
    QCOMPARE(types.size(), 4);
    for (int value = 0; value < healthValue->count(); ++value) {
        healthValue->setCurrentIndex(value);
        for (QAbstractButton *type : types) {
            type->click();
            checkValueLabels(*healthChart,
                             healthValue->itemText(value) + QStringLiteral(", ") + type->text());
        }
    }
    pages->setCurrentWidget(Find<QWidget>(window, "TabSheetWeather"));
    Find<QTabWidget>(window, "PageControlWeather")->setCurrentIndex(1);
    auto *weatherValue = Find<QComboBox>(window, "ComboBoxWeatherValue");
    auto *weatherChart = Find<QChartView>(window, "ChartWeatherValue");
    for (int value = 0; value < weatherValue->count(); ++value) {
        weatherValue->setCurrentIndex(value);
        checkValueLabels(*weatherChart, weatherValue->itemText(value));
    }
}

void TestPictureInMainWindow::loadPicture(TmainForm &aWindow, const QString &aFileName) {
    pushTypedFileName(*fAnswerer, aFileName);
    Find<QPushButton>(aWindow, "ButtonLoadPictureFromFile")->click();
    QVERIFY(fAnswerer->Idle());
}

void TestPictureInMainWindow::pickDate(TmainForm &aWindow, QDate aDate) {
    Find<QDateTimeEdit>(aWindow, "DateTimePicker1")->setDate(aDate);
}

void TestPictureInMainWindow::loadSaveReopen() {
    const QString DiaryFile = fDir->filePath(QStringLiteral("Pictures.Maplewick"));
    {
        TmainForm window(FixedClock());
        loadPicture(window, fPictureFile);
        QCOMPARE(imageOf(window).ShownImage().size(), QSize(760, 380));
        QVERIFY(saveEnabled(window));
        pushTypedFileName(*fAnswerer, DiaryFile);
        Find<QAction>(window, "MenuItemSaveAs")->trigger();
        QVERIFY(fAnswerer->Idle());
        TDiary saved;
        QVERIFY(ReadDiaryFile(DiaryFile, saved));
        QCOMPARE(saved.fDB.at(0)->fPicture, fPicture);
        // The loaded file itself again changes nothing.
        loadPicture(window, fPictureFile);
        QVERIFY(!saveEnabled(window));
    }
    StoreSettings(DiaryFile, {DiaryFile});
    TmainForm reopened(FixedClock());
    QCOMPARE(reopened.FileName(), DiaryFile);
    QCOMPARE(imageOf(reopened).Bytes(), fPicture);
    QVERIFY(!saveEnabled(reopened));
}

void TestPictureInMainWindow::loadedPictureStaysWithItsDay() {
    TmainForm window(FixedClock());
    const QDate today = TodayDateTime().date();
    loadPicture(window, fPictureFile);
    pickDate(window, today.addDays(1));
    QVERIFY(!imageOf(window).HasPicture());
    QCOMPARE(window.Diary()->fDB.size(), size_t(2));
    QCOMPARE(window.Diary()->fDB.at(0)->fPicture, fPicture);
    pickDate(window, today);
    QCOMPARE(imageOf(window).Bytes(), fPicture);
    QVERIFY(!imageOf(window).ShownImage().isNull());
}

void TestPictureInMainWindow::deletedPictureLeavesTheDay() {
    TmainForm window(FixedClock());
    loadPicture(window, fPictureFile);
    Find<QPushButton>(window, "ButtonDeleteJpg")->click();
    pickDate(window, TodayDateTime().date().addDays(-1));
    QVERIFY(window.Diary()->fDB.at(1)->fPicture.isEmpty());
}

void TestPictureInMainWindow::committedReadingMovesItsPoint() {
    TmainForm window(FixedClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Find<QComboBox>(window, "ComboBoxHealthValue")->setCurrentIndex(1); // Pulse
    auto *view = Find<QChartView>(window, "ChartHealthValue");
    auto *series = qobject_cast<QLineSeries *>(view->chart()->series().value(0));
    QVERIFY2(series->points().isEmpty(), "no pulse taken yet: a 0 is no reading");

    Find<QTabWidget>(window, "PageControlAll")->setCurrentWidget(Find<QWidget>(window, "TabSheetHealth"));
    auto *pulse = Find<QLineEdit>(window, "EditPuls1");
    pulse->setFocus();
    QVERIFY(pulse->hasFocus());
    pulse->selectAll();
    QTest::keyClick(pulse, Qt::Key_Backspace);
    QTest::keyClicks(pulse, QStringLiteral("72"));
    pulse->clearFocus();
    QCOMPARE(series->points().size(), 1);
    QCOMPARE(series->points().at(0).y(), 72.0);
    QCOMPARE(view->chart()->title(), QStringLiteral("Health value: Pulse"));
}

QTEST_MAIN(TestPictureInMainWindow)
#include "tst_picture_in_main_window.moc"
