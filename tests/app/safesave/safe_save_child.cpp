// Saves two diaries over one another, endlessly, the way the window saves,
// until it is killed: the crash test kills it at random moments.
//
// safe_save_child DIARY

#include "app/main/SafeSave.h"
#include "tests/app/safesave/CrashDiaries.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    using namespace maplewick;
    const QString diary = QString::fromLocal8Bit(argv[1]);
    const TDiary variants[] = {test::CrashDiary('A'), test::CrashDiary('B')};
    const TBackupEnvironment environment = test::CrashClock();
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned i = 1;; ++i)
        WriteDiaryWithBackup(diary, variants[i % 2], 5, environment);
}
