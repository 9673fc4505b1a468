// The very first start: a welcome, shown only when there are no settings at
// all and no diary is named on the command line, says where the diary will
// be kept (the Documents folder proposed, changeable) and offers an existing
// diary instead; after it the usual start-up. The first save of a new diary
// proposes the folder chosen there, else the Documents folder, never the
// folder the program was started from.

#include "app/main/UnitMainForm.h"
#include "common/DiaryFileTexts.h"
#include "tests/app/main/WindowTestBench.h"
#include "tests/support/WindowTitle.h"
#include "utils/DiaryFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace maplewick;
using namespace maplewick::test;

namespace {

// As the program starts: with the welcome of the first start.
TEnvironment welcoming() {
    TEnvironment environment = FixedClock();
    environment.firstStartWelcome = true;
    return environment;
}

QStringList buttonTexts(QWidget &aDialog) {
    QStringList texts;
    for (const QPushButton *button : aDialog.findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

QString storedDiaryFolder() {
    return QSettings(SettingsFileName(), QSettings::IniFormat)
        .value(QStringLiteral("DiaryFolder"))
        .toString();
}

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void welcomeOnlyOnTheVeryFirstStart_data();
    void welcomeOnlyOnTheVeryFirstStart();
    void welcomeAnswers_data();
    void welcomeAnswers();
    void firstSaveProposesTheDocumentsFolder_data();
    void firstSaveProposesTheDocumentsFolder();

private:
    // The folder the Save As dialog of aWindow's new diary opens in, and the
    // name it proposes there (the dialog is cancelled).
    std::pair<QString, QStringList> proposedForSaveAs(TmainForm &aWindow);

    std::optional<TWindowTestBench> fBench;
};

void TestFirstStart::initTestCase() {
    // The tests' own Documents folder (tests/CMakeLists.txt), which init()
    // empties: never the user's.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(DocumentsFolder().startsWith(config + u'/'), qPrintable(DocumentsFolder()));
}

void TestFirstStart::init() {
    fBench.emplace();
    QVERIFY(QDir().mkpath(DocumentsFolder()));
}

void TestFirstStart::cleanup() {
    fBench->Check();
    fBench.reset();
}

std::pair<QString, QStringList> TestFirstStart::proposedForSaveAs(TmainForm &aWindow) {
    fBench->Answerer().PushFileDialog(QString()); // cancel
    Find<QAction>(aWindow, "MenuItemSaveAs")->trigger();
    const auto &dialog = fBench->Answerer().LastFileDialog();
    return {dialog.directory, dialog.selectedFiles};
}

void TestFirstStart::welcomeOnlyOnTheVeryFirstStart_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("welcomed");
    QTest::newRow("no settings at all") << "first" << true;
    QTest::newRow("settings of an earlier run") << "later" << false;
    QTest::newRow("a diary named on the command line") << "named" << false;
}

void TestFirstStart::welcomeOnlyOnTheVeryFirstStart() {
    QFETCH(QString, start);
    QFETCH(bool, welcomed);
    QString named;
    if (start == QLatin1String("later")) {
        // A window that closed with a new diary stores only its place.
        QSettings(SettingsFileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("WindowGeometry"), QMainWindow().saveGeometry());
    } else if (start == QLatin1String("named")) {
        named = fBench->Path(QStringLiteral("Given.Maplewick"));
        WriteDiaryFile(named, TDiary{});
    }
    QString seen;
    if (welcomed)
        fBench->Answerer().Push([&](QWidget *aDialog) {
            seen = aDialog->objectName();
            QTest::keyClick(aDialog, Qt::Key_Escape);
        });
    const TmainForm window(welcoming(), nullptr, named);
    QVERIFY(fBench->Answerer().Idle());
    QCOMPARE(seen, welcomed ? QStringLiteral("DialogWelcome") : QString());
    QCOMPARE(window.FileName(), named);
}

void TestFirstStart::welcomeAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("a new diary in the Documents folder") << "start";
    QTest::newRow("a new diary in a folder chosen") << "change folder";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("an existing diary") << "open";
    QTest::newRow("the existing diary not picked") << "open cancelled";
}

void TestFirstStart::welcomeAnswers() {
    QFETCH(QString, answer);
    const QString documents = DocumentsFolder();
    const QString chosen = fBench->Path(QStringLiteral("My diaries"));
    QVERIFY(QDir().mkpath(chosen));
    const QString existing = fBench->Path(QStringLiteral("Old.Maplewick"));
    {
        TDiary diary;
        diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
        diary.fDB.back()->fThoughts = QStringLiteral("written before");
        WriteDiaryFile(existing, diary);
    }

    // The welcome makes the folder it proposes when it is not there yet.
    if (answer == QLatin1String("start"))
        QVERIFY(QDir(documents).removeRecursively());
    TDialogAnswerer &answerer = fBench->Answerer();
    QString shownFolder;
    QStringList buttons;
    // The welcome: what it shows, then the answer.
    const auto welcome = [&](const QString &aAnswer) {
        answerer.Push([&, aAnswer](QWidget *aDialog) {
            shownFolder = Find<QLineEdit>(*aDialog, "EditDiaryFolder")->text();
            buttons = buttonTexts(*aDialog);
            if (aAnswer == QLatin1String("escape")) {
                QTest::keyClick(aDialog, Qt::Key_Escape);
                return;
            }
            if (aAnswer == QLatin1String("change folder")) {
                // The folder chooser, answered as a user picks a folder.
                answerer.PushFileDialog(chosen);
                Find<QPushButton>(*aDialog, "ButtonChangeDiaryFolder")->click();
                QCOMPARE(answerer.LastFileDialog().objectName, QStringLiteral("DialogDiaryFolder"));
                QCOMPARE(Find<QLineEdit>(*aDialog, "EditDiaryFolder")->text(),
                         QDir::toNativeSeparators(chosen));
            }
            const char *button =
                aAnswer.startsWith(QLatin1String("open")) ? "ButtonOpenExistingDiary" : "ButtonStartNewDiary";
            Find<QPushButton>(*aDialog, button)->click();
        });
    };
    if (answer == QLatin1String("open")) {
        welcome(answer);
        answerer.PushFileDialog(existing);
    } else if (answer == QLatin1String("open cancelled")) {
        welcome(QStringLiteral("open"));
        answerer.PushFileDialog(QString());
        welcome(QStringLiteral("start")); // back at the welcome
    } else {
        welcome(answer);
    }
    TmainForm window(welcoming());
    QVERIFY(answerer.Idle());
    QCOMPARE(shownFolder, QDir::toNativeSeparators(documents));
    // An import from other diaries is offered once there is one, not before.
    QVERIFY2(buttons.contains(QStringLiteral("Open an existing diary...")), qPrintable(buttons.join(" | ")));
    QCOMPARE(buttons.size(), 3);

    if (answer == QLatin1String("open")) {
        QCOMPARE(answerer.LastFileDialog().objectName, QStringLiteral("OpenDialog1"));
        QCOMPARE(answerer.LastFileDialog().directory, documents);
        QCOMPARE(window.FileName(), existing);
        QCOMPARE(ShownTitle(window), DiaryWindowTitle(existing));
        QCOMPARE(Find<QPlainTextEdit>(window, "RichEditThoughts")->toPlainText(),
                 QStringLiteral("written before"));
        return;
    }
    // A new diary, as a start without a last diary has it.
    QVERIFY(window.FileName().isEmpty());
    QCOMPARE(ShownTitle(window), NewDiaryWindowTitle());
    QCOMPARE(window.CurrentDay()->fDate, FixedClock().now());
    const QString keptIn = answer == QLatin1String("change folder") ? chosen : documents;
    QCOMPARE(storedDiaryFolder(), answer == QLatin1String("escape") ? QString() : keptIn);
    QVERIFY(QFileInfo(keptIn).isDir());
    const auto [folder, files] = proposedForSaveAs(window);
    QCOMPARE(folder, keptIn);
    QCOMPARE(files, QStringList{keptIn + QStringLiteral("/2026-Diary.Maplewick")});
}

void TestFirstStart::firstSaveProposesTheDocumentsFolder_data() {
    QTest::addColumn<bool>("documentsThere");
    QTest::newRow("the Documents folder") << true;
    QTest::newRow("no Documents folder: home") << false;
}

void TestFirstStart::firstSaveProposesTheDocumentsFolder() {
    QFETCH(bool, documentsThere);
    // A later start: the working folder (the test's folder) is not one the
    // user chose for a diary.
    StoreSettings(QString(), {});
    if (!documentsThere)
        QVERIFY(QDir(DocumentsFolder()).removeRecursively());
    const QString expected = documentsThere ? DocumentsFolder() : QDir::homePath();
    TmainForm window(welcoming());
    QCOMPARE(proposedForSaveAs(window).first, expected);
    QVERIFY(QDir::currentPath() != expected);
}

QTEST_MAIN(TestFirstStart)
#include "tst_first_start.moc"
