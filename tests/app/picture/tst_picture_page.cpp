// The picture control and the picture page driven as the main window and a
// user drive them: showing days, loading through the shared open dialog,
// deleting, and the bytes that reach the day.

#include "app/picture/ImageOfTheDay.h"
#include "app/picture/PicturePage.h"
#include "common/ErrorHandler.h"
#include "picture/JpegDecoder.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/DialogHelper.h"

#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/UnitDiary.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <jerror.h>
#include <jpeglib.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// Plays the main window: its diary's name, fBytes, busy flag, shared open
// dialog, and a change check that compares the shown picture with the day as
// the window's does (the picture first serialised, then compared).
struct TTestHost : TPageHost {
    TTestHost() { dialog.setOption(QFileDialog::DontUseNativeDialog); }

    const TDiary *Diary() const override { return nullptr; }
    TDay *CurrentDay() override { return &day; }
    bool &Busy() override { return busy; }
    void SetDialogUpdated(bool aValue) override { dialogUpdated = aValue; }
    void CatchEmptyNumberFieldsOnExit(QObject *) override {}
    void RichEditKeyUp(QObject *) override {}
    void CheckForChanges() override {
        ++checks;
        page->PictureToBytes();
        if (page->Differs(day))
            dialogUpdated = true;
    }

    QString diaryFileName;
    bool busy = false;
    QFileDialog dialog;
    QByteArray bytes;
    TDay day{45000.5};
    TPicturePage *page = nullptr;
    int checks = 0;
    bool dialogUpdated = false;
};

// What the file dialog showed when it was answered.
struct TFileDialogSeen {
    QString directory;
    QStringList nameFilters;
};

// Answers the next file dialog by typing aFileName into its name edit, as a
// user does (an empty name cancels). Typing rather than selectFile(): while
// the dialog is visible selectFile() only selects in the list, which its
// directory model may not have loaded yet.
void pushTypedFileName(TDialogAnswerer &aAnswerer, const QString &aFileName, TFileDialogSeen &aSeen) {
    aAnswerer.Push([aFileName, &aSeen](QWidget *aDialog) {
        auto *dialog = qobject_cast<QFileDialog *>(aDialog);
        if (!dialog) {
            static_cast<QDialog *>(aDialog)->reject();
            return;
        }
        aSeen = {dialog->directory().absolutePath(), dialog->nameFilters()};
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (aFileName.isEmpty() || !edit) {
            dialog->reject();
            return;
        }
        edit->setText(aFileName);
        static_cast<QDialog *>(dialog)->accept();
    });
}

QByteArray writeFile(const QString &aFileName, const QByteArray &aBytes) {
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
        qFatal("cannot write %s", qPrintable(aFileName));
    return aBytes;
}

} // namespace

class TestPicturePage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shownBytesAreTheBytesLoaded_data();
    void shownBytesAreTheBytesLoaded();
    void showingDays();
    void dayShownAgainIsNotDecodedAgain();
    void loadPictureFromFile_data();
    void loadPictureFromFile();
    void dialogListsCameraFiles();
    void loadWhileBusyDoesNothing();
    void deletePicture_data();
    void deletePicture();
    void loadedPictureSurvivesSaveAndReopen();

private:
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TTestHost> fHost;
    std::unique_ptr<TPicturePage> fPage;
};

void TestPicturePage::init() {
    fDir = std::make_unique<QTemporaryDir>();
    fHost = std::make_unique<TTestHost>();
    fPage = std::make_unique<TPicturePage>(*fHost, fHost->diaryFileName, fHost->dialog, fHost->bytes);
    fHost->page = fPage.get();
    fHost->diaryFileName = fDir->filePath(QStringLiteral("my.Maplewick"));
}

void TestPicturePage::cleanup() {
    QVERIFY(!fHost->busy);
    QVERIFY(!QApplication::overrideCursor());
    fPage.reset();
    fHost.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                         [](QWidget *aWidget) { return aWidget->isVisible(); }));
}

void TestPicturePage::shownBytesAreTheBytesLoaded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decodable");
    QTest::newRow("JPEG") << Jpeg(QSize(1000, 800)) << true;
    QTest::newRow("PNG") << Encode(TestImage(QSize(40, 30)), "png") << true;
    QTest::newRow("random bytes") << QByteArray("not a picture") << false;
    QTest::newRow("corrupt JPEG") << QByteArray("\xFF\xD8\xFF\xE0 broken") << false;
}

void TestPicturePage::shownBytesAreTheBytesLoaded() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decodable);
    fHost->day.fPicture = bytes;
    fPage->ShowDay(fHost->day);

    const TImageOfTheDay &image = fPage->ImageOfTheDay();
    QVERIFY(image.HasPicture());
    QCOMPARE(image.ShownImage().isNull(), !decodable);
    QCOMPARE(image.DecodeError().isEmpty(), decodable);
    // Serialising hands back the very array the day holds: no copy, so the
    // change check answers at once, and a day never changes by being shown.
    fPage->PictureToBytes();
    QCOMPARE(fHost->bytes.constData(), bytes.constData());
    fHost->CheckForChanges();
    QVERIFY(!fHost->dialogUpdated);
    fPage->TakeIntoDay(fHost->day);
    QCOMPARE(fHost->day.fPicture, bytes);
    QVERIFY(fHost->bytes.isEmpty());
}

void TestPicturePage::showingDays() {
    // A day without a picture clears the control and the waiting bytes ...
    fHost->day.fPicture = Jpeg(QSize(2000, 1000));
    fPage->ShowDay(fHost->day);
    QCOMPARE(fPage->ImageOfTheDay().ShownImage().size(), QSize(760, 380));
    fHost->bytes = "left over";
    TDay empty(45001.0);
    fPage->ShowDay(empty);
    QVERIFY(!fPage->ImageOfTheDay().HasPicture());
    QVERIFY(fPage->ImageOfTheDay().ShownImage().isNull());
    QVERIFY(fHost->bytes.isEmpty());
    // ... and a day with one leaves them to the next serialisation.
    fHost->bytes = "left over";
    fPage->ShowDay(fHost->day);
    QCOMPARE(fHost->bytes, QByteArray("left over"));
    // A picture smaller than the control keeps its own size.
    fHost->day.fPicture = Jpeg(QSize(400, 300));
    fPage->ShowDay(fHost->day);
    QCOMPARE(fPage->ImageOfTheDay().ShownImage().size(), QSize(400, 300));
}

void TestPicturePage::dayShownAgainIsNotDecodedAgain() {
    fHost->day.fPicture = Jpeg(QSize(640, 480));
    fPage->ShowDay(fHost->day);
    const qint64 decoded = fPage->ImageOfTheDay().ShownImage().cacheKey();
    // The very same shared bytes: the control keeps what it shows.
    fPage->ShowDay(fHost->day);
    QCOMPARE(fPage->ImageOfTheDay().ShownImage().cacheKey(), decoded);
    // Equal bytes of another day are decoded, as are other bytes.
    TDay other(45001.5);
    other.fPicture = QByteArray(fHost->day.fPicture.constData(), fHost->day.fPicture.size());
    fPage->ShowDay(other);
    const qint64 otherDecoded = fPage->ImageOfTheDay().ShownImage().cacheKey();
    QVERIFY(otherDecoded != decoded);
    QCOMPARE(fPage->ImageOfTheDay().Bytes().constData(), other.fPicture.constData());
    other.fPicture = other.fPicture.left(other.fPicture.size() - 2);
    fPage->ShowDay(other);
    QVERIFY(fPage->ImageOfTheDay().ShownImage().cacheKey() != otherDecoded);
}

void TestPicturePage::loadPictureFromFile_data() {
    QTest::addColumn<QString>("fileName");   // in the temporary folder; empty: cancel
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QString>("message");    // the box shown, empty for none
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("checks");

    const QByteArray picture = Jpeg(QSize(900, 600), Qt::blue);
    QTest::newRow("JPEG file") << "photo.jpg" << picture << "" << true << 1;
    QTest::newRow("PNG file typed by hand")
        << "drawing.png" << Encode(TestImage(QSize(50, 40)), "png") << "" << true << 1;
    QTest::newRow("cancelled") << "" << QByteArray() << "" << false << 1;
    QTest::newRow("missing file") << "gone.jpg" << QByteArray() << "File %1 does not exist." << false << 1;
    QTest::newRow("not a JPEG") << "fake.jpg" << QByteArray("GIF89a")
                                << ErrorBoxText(JpegErrorText(JERR_NO_SOI)) << false << 0;
    QTest::newRow("header cut off") << "cut.jpg" << picture.left(30)
                                    << ErrorBoxText(JpegErrorText(JERR_NO_IMAGE)) << false << 0;
    QTest::newRow("unknown extension")
        << "notes.txt" << QByteArray("text") << "Unbekannte Bilddateierweiterung (.txt)" << false << 0;
}

void TestPicturePage::loadPictureFromFile() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, loaded);
    QFETCH(int, checks);

    // The day shows a picture already: a failed load must leave it.
    const QByteArray before = Jpeg(QSize(300, 200), Qt::green);
    fHost->day.fPicture = before;
    fPage->ShowDay(fHost->day);
    fHost->dialog.setDirectory(QDir::rootPath());

    const QString path = fileName.isEmpty() ? QString() : fDir->filePath(fileName);
    if (!content.isNull())
        writeFile(path, content);
    TDialogAnswerer answerer;
    TFileDialogSeen seen;
    pushTypedFileName(answerer, path, seen);
    if (!message.isEmpty())
        answerer.PushMessageBox(QMessageBox::Ok);
    fPage->ButtonLoadPictureFromFile().click();

    QVERIFY(answerer.Idle());
    QVERIFY(answerer.Unexpected().isEmpty());
    // The dialog starts in the diary's folder and offers JPG files.
    QCOMPARE(seen.directory, fDir->path());
    QCOMPARE(seen.nameFilters, QStringList{QStringLiteral("JPG Files (*.jpg)")});
    QCOMPARE(answerer.Texts(), message.isEmpty() ? QStringList() : QStringList{message.arg(path)});
    if (!message.isEmpty()) {
        const bool plain = message.startsWith(QLatin1String("File "));
        QCOMPARE(answerer.Icons().value(0), plain ? QMessageBox::NoIcon : QMessageBox::Critical);
        QCOMPARE(answerer.Titles().value(0), QStringLiteral("Maplewick"));
    }
    QCOMPARE(fHost->checks, checks);
    QCOMPARE(fPage->ImageOfTheDay().Bytes(), loaded ? content : before);
    QCOMPARE(fHost->dialogUpdated, loaded);
    QVERIFY(!fPage->ImageOfTheDay().ShownImage().isNull());
}

// The names the file dialog lists in its folder once it has read it.
QStringList listedNames(QFileDialog &aDialog, int aExpected) {
    auto *view = aDialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    QStringList names;
    for (int attempt = 0; attempt < 100 && names.size() < aExpected; ++attempt) {
        QTest::qWait(20);
        names.clear();
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TestPicturePage::dialogListsCameraFiles() {
    // Camera names in every letter case; the caption stays the one-pattern text.
    const QByteArray picture = Jpeg(QSize(40, 30), Qt::red);
    for (const char *name : {"a.jpg", "IMG_0001.JPG", "y.jpeg", "Z.JpEg", "w.png", "d.Maplewick"})
        writeFile(fDir->filePath(QString::fromLatin1(name)), picture);
    QVERIFY(QDir(fDir->path()).mkdir(QStringLiteral("Holiday")));

    TDialogAnswerer answerer;
    QStringList listed;
    QString caption;
    answerer.Push([&](QWidget *aDialog) {
        auto *dialog = qobject_cast<QFileDialog *>(aDialog);
        QVERIFY(dialog);
        caption = dialog->selectedNameFilter();
        listed = listedNames(*dialog, 5);
        TDialogAnswerer::TypeFileName(*dialog, fDir->filePath(QStringLiteral("y.jpeg")));
    });
    fPage->ButtonLoadPictureFromFile().click();
    QVERIFY(answerer.Idle());
    QVERIFY(answerer.Unexpected().isEmpty());
    QCOMPARE(caption, QStringLiteral("JPG Files (*.jpg)"));
    QCOMPARE(listed, (QStringList{"a.jpg", "Holiday", "IMG_0001.JPG", "y.jpeg", "Z.JpEg"}));
    QCOMPARE(fPage->ImageOfTheDay().Bytes(), picture);

    // The shared dialog, set up for diaries next, lists diaries only.
    fHost->dialog.setNameFilter(QStringLiteral("Maplewick- Files (*.Maplewick)"));
    answerer.Push([&](QWidget *aDialog) {
        listed = listedNames(*qobject_cast<QFileDialog *>(aDialog), 2);
        static_cast<QDialog *>(aDialog)->reject();
    });
    fHost->dialog.exec();
    QVERIFY(answerer.Idle());
    QCOMPARE(listed, (QStringList{"d.Maplewick", "Holiday"}));
}

void TestPicturePage::loadWhileBusyDoesNothing() {
    fHost->busy = true;
    TDialogAnswerer answerer;
    fPage->ButtonLoadPictureFromFile().click();
    fPage->ButtonDeleteJpg().click();
    QTest::qWait(30);
    QVERIFY(answerer.Unexpected().isEmpty());
    QCOMPARE(fHost->checks, 0);
    fHost->busy = false;
}

void TestPicturePage::deletePicture_data() {
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("changed");
    QTest::newRow("day with a picture") << Jpeg(QSize(50, 50)) << true;
    QTest::newRow("day with undecodable bytes") << QByteArray("junk") << true;
    QTest::newRow("day without a picture") << QByteArray() << false;
}

void TestPicturePage::deletePicture() {
    QFETCH(QByteArray, picture);
    QFETCH(bool, changed);
    fHost->day.fPicture = picture;
    fPage->ShowDay(fHost->day);
    fHost->CheckForChanges(); // a keystroke elsewhere leaves fBytes filled
    fPage->ButtonDeleteJpg().click();
    QVERIFY(!fPage->ImageOfTheDay().HasPicture());
    QVERIFY(fHost->bytes.isEmpty());
    QCOMPARE(fHost->dialogUpdated, changed);
    fPage->TakeIntoDay(fHost->day);
    QVERIFY(fHost->day.fPicture.isEmpty());
}

void TestPicturePage::loadedPictureSurvivesSaveAndReopen() {
    const QString path = fDir->filePath(QStringLiteral("photo.jpg"));
    const QByteArray file = writeFile(path, Jpeg(QSize(1234, 567)));
    TDialogAnswerer answerer;
    TFileDialogSeen seen;
    pushTypedFileName(answerer, path, seen);
    fPage->ButtonLoadPictureFromFile().click();
    QVERIFY(answerer.Idle());

    TDiary diary;
    TDay &day = diary.GetDay(fHost->day.fDate);
    fPage->TakeIntoDay(day);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WriteDiary(buffer, diary);
    buffer.seek(0);
    TDiary reopened;
    QVERIFY(ReadDiary(buffer, reopened));
    QCOMPARE(reopened.fDB.size(), size_t(1));
    QCOMPARE(reopened.fDB.front()->fPicture, file);

    // Shown again, the reopened day counts as unchanged.
    fHost->day.fPicture = reopened.fDB.front()->fPicture;
    fPage->ShowDay(fHost->day);
    fHost->dialogUpdated = false;
    fHost->CheckForChanges();
    QVERIFY(!fHost->dialogUpdated);
}

QTEST_MAIN(TestPicturePage)
#include "tst_picture_page.moc"
