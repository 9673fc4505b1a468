// The picture page and the charts in the real main window: a loaded picture
// reaches its day at the commit and the file at a save, stays byte for byte
// through reopening, and a committed reading moves its point at once.

#include "app/main/UnitMainForm.h"
#include "app/picture/ImageOfTheDay.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/DialogHelper.h"

#include "model/DiaryReader.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLineSeries>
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
    QCOMPARE(series->points().size(), 1);
    QCOMPARE(series->points().at(0).y(), 0.0);

    Find<QTabWidget>(window, "PageControlAll")->setCurrentWidget(Find<QWidget>(window, "TabSheetHealth"));
    auto *pulse = Find<QLineEdit>(window, "EditPuls1");
    pulse->setFocus();
    QVERIFY(pulse->hasFocus());
    pulse->selectAll();
    QTest::keyClick(pulse, Qt::Key_Backspace);
    QTest::keyClicks(pulse, QStringLiteral("72"));
    pulse->clearFocus();
    QCOMPARE(series->points().at(0).y(), 72.0);
    QCOMPARE(view->chart()->title(), QStringLiteral("Health value: Pulse"));
}

QTEST_MAIN(TestPictureInMainWindow)
#include "tst_picture_in_main_window.moc"
