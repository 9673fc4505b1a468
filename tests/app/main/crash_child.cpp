// A process for the tests to kill with SIGKILL at a moment of their choice:
//
//   crash_child save DIARY   saves two large diaries over one another, the way
//                            the window saves, until it is killed
//   crash_child lock DIARY   holds the diary's lock, as a window that has it
//                            open does, until it is killed
//
// Each prints "ready" once it has begun.

#include "app/main/SafeSave.h"
#include "tests/app/main/CrashDiaries.h"
#include "utils/DiaryLock.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    using namespace maplewick;
    const QString mode = QString::fromLocal8Bit(argv[1]);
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
