// One window per diary, and the way to it: opening a diary that another
// window holds, from a second program (Maplewick or Maplewick Classic,
// started with the diary or reopening it as its last one) or from another
// window's Open command, brings the holder to the front; the second program
// ends at once and the asking window keeps its own diary. Only when the
// holder does not answer is the user told that the diary is open elsewhere.

#include "app/main/UnitMainForm.h"
#include "classic/UnitMainForm.h"
#include "common/DiaryFileTexts.h"
#include "common/HeldDiaryLink.h"
#include "model/DiaryWriter.h"
#include "tests/app/main/WindowTestBench.h"
#include "tests/support/WindowTitle.h"
#include "utils/DiaryLock.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace maplewick;
using namespace maplewick::test;

namespace {

enum class THolder { Maplewick, Classic };

// A socket file as a killed window leaves it: nobody listens on it.
bool leaveDeadSocket(const QString &aName) {
    const QByteArray path = QFile::encodeName(aName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFile::exists(aName);
}

} // namespace

class TestHeldDiary : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondProgramShowsTheHolder_data();
    void secondProgramShowsTheHolder();
    void openCommandShowsTheHolder_data();
    void openCommandShowsTheHolder();
    void holderThatDoesNotAnswer_data();
    void holderThatDoesNotAnswer();
    void socketOfAKilledWindowIsTakenOver();

private:
    // A diary with one day; a version-2 file, which both programs read, for
    // a Classic holder.
    QString writeDiary(const QString &aName, THolder aFor);
    // A window of aHolder's program holding aFileName, minimised.
    std::unique_ptr<QMainWindow> minimisedHolder(THolder aHolder, const QString &aFileName);

    std::optional<TWindowTestBench> fBench;
};

void TestHeldDiary::init() {
    fBench.emplace();
}

void TestHeldDiary::cleanup() {
    fBench->Check();
    fBench.reset();
}

QString TestHeldDiary::writeDiary(const QString &aName, THolder aFor) {
    const QString path = fBench->Path(aName);
    if (aFor == THolder::Classic) {
        classic::TDiary diary;
        diary.fDB.push_back(std::make_unique<classic::TDay>(At(2026, 3, 12)));
        diary.fDB.back()->fThoughts = QStringLiteral("held");
        classic::WriteDiaryFile(path, diary);
    } else {
        TDiary diary;
        diary.fDB.push_back(std::make_unique<TDay>(At(2026, 3, 12)));
        diary.fDB.back()->fThoughts = QStringLiteral("held");
        WriteDiaryFile(path, diary);
    }
    return path;
}

std::unique_ptr<QMainWindow> TestHeldDiary::minimisedHolder(THolder aHolder, const QString &aFileName) {
    std::unique_ptr<QMainWindow> holder;
    if (aHolder == THolder::Classic)
        holder = std::make_unique<classic::TmainForm>(FixedClock(), nullptr, aFileName);
    else
        holder = std::make_unique<TmainForm>(FixedClock(), nullptr, aFileName);
    holder->showMinimized();
    if (!QTest::qWaitForWindowExposed(holder.get()))
        qWarning("the holder was not shown");
    return holder;
}

void TestHeldDiary::secondProgramShowsTheHolder_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<THolder>("holder");
    QTest::addColumn<bool>("asLastDiary"); // else named on the command line
    const QString maplewick = QStringLiteral(MAPLEWICK_PROGRAM);
    const QString classic = QStringLiteral(CLASSIC_PROGRAM);
    QTest::newRow("Maplewick, the diary named") << maplewick << THolder::Maplewick << false;
    QTest::newRow("Maplewick, the last diary") << maplewick << THolder::Maplewick << true;
    // Classic shares the lock: the diary the user asked for is in front.
    QTest::newRow("Classic, a diary Maplewick holds") << classic << THolder::Maplewick << false;
    QTest::newRow("Maplewick, a diary Classic holds") << maplewick << THolder::Classic << false;
}

void TestHeldDiary::secondProgramShowsTheHolder() {
    QFETCH(QString, program);
    QFETCH(THolder, holder);
    QFETCH(bool, asLastDiary);
    const QString diary = writeDiary(QStringLiteral("Diary.Maplewick"), holder);
    const auto window = minimisedHolder(holder, diary);
    QVERIFY(window->isMinimized());

    // The second program: settings of its own, the same runtime folder.
    const QString config = fBench->Path(QStringLiteral("second-config"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), fBench->Path(QStringLiteral("second-state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QStringList arguments{diary};
    if (asLastDiary) {
        QVERIFY(QDir().mkpath(config + QStringLiteral("/Orvalen")));
        QFile settings(config + QStringLiteral("/Orvalen/Maplewick.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nLastFilename=" + diary.toUtf8() + '\n');
        arguments.clear();
    }
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, arguments);
    QVERIFY(second.waitForStarted());
    // It ends by itself (a message box would keep it running), while this
    // process answers.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY(!window->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    // It stored nothing: a window never shown does not close.
    const QSettings stored(config + QStringLiteral("/Orvalen/Maplewick.conf"), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("LastFilename")).toString(), asLastDiary ? diary : QString());
    QVERIFY(!stored.contains(QStringLiteral("WindowGeometry")));
    QVERIFY(!stored.contains(QStringLiteral("ClassicWindowGeometry")));
}

void TestHeldDiary::openCommandShowsTheHolder_data() {
    QTest::addColumn<THolder>("holder");
    QTest::addColumn<QString>("command");
    QTest::newRow("Open") << THolder::Maplewick << "open";
    QTest::newRow("Open through a symlink") << THolder::Maplewick << "symlink";
    QTest::newRow("a recent file") << THolder::Maplewick << "recent";
    QTest::newRow("Open, Classic holds it") << THolder::Classic << "open";
}

void TestHeldDiary::openCommandShowsTheHolder() {
    QFETCH(THolder, holder);
    QFETCH(QString, command);
    const QString diary = writeDiary(QStringLiteral("Diary.Maplewick"), holder);
    const auto window = minimisedHolder(holder, diary);
    StoreSettings(QString(), {diary});
    TmainForm asking(FixedClock());
    asking.show();
    QVERIFY(QTest::qWaitForWindowExposed(&asking));
    auto *thoughts = Find<QPlainTextEdit>(asking, "RichEditThoughts");
    thoughts->setFocus();
    QTest::keyClicks(thoughts, QStringLiteral("mine"));

    TDialogAnswerer &answerer = fBench->Answerer();
    answerer.PushMessageBox(QMessageBox::No); // save the new diary first?
    if (command == QLatin1String("recent")) {
        Find<QAction>(asking, "MenuItemRecentFile1")->trigger();
    } else {
        QString name = diary;
        if (command == QLatin1String("symlink")) {
            name = fBench->Path(QStringLiteral("Link.Maplewick"));
            QVERIFY(QFile::link(diary, name));
        }
        answerer.PushFileDialog(name);
        Find<QAction>(asking, "MenuItemOpenFile")->trigger();
    }
    QVERIFY(answerer.Idle());
    QCOMPARE(answerer.Texts(), QStringList{QStringLiteral("Do you want to save the file?")});
    QTRY_VERIFY(!window->isMinimized());
    // The asking window keeps its own diary, unsaved changes and all.
    QVERIFY(asking.FileName().isEmpty());
    QCOMPARE(thoughts->toPlainText(), QStringLiteral("mine"));
    QCOMPARE(ShownTitle(asking), NewDiaryWindowTitle() + "*");
    QVERIFY(!asking.HandedOver());
    QVERIFY(!asking.Busy());
    answerer.PushMessageBox(QMessageBox::No);
    QVERIFY(asking.close());
}

void TestHeldDiary::holderThatDoesNotAnswer_data() {
    QTest::addColumn<QString>("holder");
    QTest::newRow("no socket") << "lock only";
    QTest::newRow("a socket nobody listens on") << "dead socket";
    QTest::newRow("a holder that hangs") << "mute";
}

void TestHeldDiary::holderThatDoesNotAnswer() {
    QFETCH(QString, holder);
    const QString diary = writeDiary(QStringLiteral("Diary.Maplewick"), THolder::Maplewick);
    // Another process's lock, as a window that is stuck or of an older
    // version holds it.
    TDiaryLock lock(diary);
    QCOMPARE(lock.TryLock(), TDiaryLock::TResult::Held);
    QLocalServer mute; // accepts nothing, answers nothing
    if (holder == QLatin1String("dead socket"))
        QVERIFY(leaveDeadSocket(HeldDiarySocketName(diary)));
    else if (holder == QLatin1String("mute"))
        QVERIFY(mute.listen(HeldDiarySocketName(diary)));

    fBench->Answerer().PushMessageBox(QMessageBox::Ok);
    TmainForm window(FixedClock(), nullptr, diary);
    QVERIFY(fBench->Answerer().Idle());
    QCOMPARE(fBench->Answerer().Texts(), QStringList{OpenElsewhereText(diary)});
    QVERIFY(!window.HandedOver());
    QVERIFY(window.FileName().isEmpty());
    QCOMPARE(ShownTitle(window), NewDiaryWindowTitle());
    QFile::remove(HeldDiarySocketName(diary));
}

void TestHeldDiary::socketOfAKilledWindowIsTakenOver() {
    const QString diary = writeDiary(QStringLiteral("Diary.Maplewick"), THolder::Maplewick);
    QVERIFY(leaveDeadSocket(HeldDiarySocketName(diary)));
    const auto window = minimisedHolder(THolder::Maplewick, diary);
    QCOMPARE(static_cast<TmainForm &>(*window).FileName(), diary);

    // A second window of this process asks the holder as a second program does.
    const TmainForm second(FixedClock(), nullptr, diary);
    QVERIFY(second.HandedOver());
    QTRY_VERIFY(!window->isMinimized());

    // Closed, the holder leaves no socket behind.
    QVERIFY(window->close());
    QVERIFY(!QFile::exists(HeldDiarySocketName(diary)));
}

QTEST_MAIN(TestHeldDiary)
#include "tst_held_diary.moc"
