// A process for the tests to kill with SIGKILL at a moment of their choice:
//
//   crash_child save DIARY   saves two large diaries over one another, the way
//                            the window saves, until it is killed
//   crash_child lock DIARY   holds the diary's lock, as a window that has it
//                            open does, until it is killed
//   crash_child edit         starts the main window (which reopens the last
//                            diary), types into today's day without leaving
//                            the field and adds a task, then waits to be
//                            killed once the recovery file holds it all
//
// Each prints "ready" once it has begun.

#include "app/main/RecoveryFile.h"
#include "app/main/SafeSave.h"
#include "app/main/UnitMainForm.h"
#include "model/DiaryReader.h"
#include "tests/app/main/CrashDiaries.h"
#include "tests/app/main/MainWindowFixture.h"
#include "utils/DiaryLock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QThread>

#include <cstdio>

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

// Types as a user would and waits until the window has kept it all.
int edit() {
    using namespace maplewick;
    TmainForm window(test::FixedClock());
    auto *thoughts = test::Find<QPlainTextEdit>(window, "RichEditThoughts");
    thoughts->moveCursor(QTextCursor::End);
    QTest::keyClicks(thoughts, QStringLiteral(" typed before the kill"));
    test::Find<QLineEdit>(window, "EditWeight1")->setText(QStringLiteral("81.5"));
    test::Find<QAbstractButton>(window, "ButtonAddTask")->click();
    QTest::keyClicks(thoughts, QStringLiteral("!"));
    const QDir folder(RecoveryFolder());
    for (int i = 0; i < 1000; ++i) {
        QTest::qWait(10);
        TDiary kept;
        const QStringList files = folder.entryList({QStringLiteral("*.Maplewick")}, QDir::Files);
        if (files.size() == 1 && ReadDiaryFile(folder.filePath(files[0]), kept) && kept.fDB.size() == 1 &&
            kept.fDB[0]->fThoughts.endsWith(u'!') && kept.fDB[0]->fTasks.size() == 1 &&
            kept.fDB[0]->fWeightAtMorning == 81.5) {
            ready();
            return QApplication::exec();
        }
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    using namespace maplewick;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("edit"))
        return edit();
    if (argc != 3)
        return 2;
    const QString diary = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("save")) {
        const TDiary variants[] = {test::CrashDiary('A'), test::CrashDiary('B')};
        const TEnvironment environment = test::CrashClock();
        ready();
        for (unsigned i = 1;; ++i)
            WriteDiaryWithBackup(diary, variants[i % 2], 5, environment);
    }
    if (mode == QLatin1String("lock")) {
        TDiaryLock lock(diary);
        if (lock.TryLock() != TDiaryLock::TResult::Held)
            return 1;
        ready();
        for (;;)
            QThread::sleep(1);
    }
    return 2;
}
