// A process for the tests to kill with SIGKILL at a moment of their choice:
//
//   crash_child save DIARY   saves two large diaries over one another, the way
//                            the window saves, until it is killed
//   crash_child save-until-killed-by-size DIARY BYTES
//                            saves a small diary over DIARY once, as on a
//                            file system like vfat (no hard links, no unnamed
//                            files), with the size of the files it writes
//                            limited to BYTES, so that the system kills it
//                            (SIGXFSZ) while it copies a larger previous
//                            diary into its backup
//   crash_child lock DIARY   holds the diary's lock, as a window that has it
//                            open does, until it is killed
//   crash_child edit         starts the main window (which reopens the last
//                            diary), types into today's day without leaving
//                            the field and adds a task, then waits to be
//                            killed once the recovery file holds it all
//
// Each prints "ready" once it has begun.

#include "app/main/UnitMainForm.h"
#include "document/RecoveryFile.h"
#include "document/SafeSave.h"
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

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

// From here on the process sees the file system as vfat shows it: a hard
// link fails with EPERM and an unnamed file (O_TMPFILE) with EOPNOTSUPP.
bool withoutLinksAndUnnamedFiles() {
    constexpr auto kArgs = offsetof(seccomp_data, args);
    constexpr auto kFlagsOf = [](int aArgument) { return static_cast<__u32>(kArgs + 8 * aArgument); };
    constexpr __u32 kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_link, 6, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsOf(2)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 2, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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
    if (argc < 3)
        return 2;
    const QString diary = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("save")) {
        const TDiary variants[] = {test::CrashDiary('A'), test::CrashDiary('B')};
        const TEnvironment environment = test::CrashClock();
        ready();
        for (unsigned i = 1;; ++i)
            WriteDiaryWithBackup(diary, variants[i % 2], 5, environment,
                                 [](const TBackupFailure &) { return false; });
    }
    if (mode == QLatin1String("save-until-killed-by-size") && argc == 4) {
        const rlimit noCore{0, 0};
        const auto bytes = static_cast<rlim_t>(QByteArray(argv[3]).toLongLong());
        const rlimit size{bytes, bytes};
        if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 1;
        std::signal(SIGXFSZ, SIG_DFL);
        if (!withoutLinksAndUnnamedFiles())
            return 1;
        WriteDiaryWithBackup(diary, test::CrashDiary('n', 4), 5, test::CrashClock(),
                             [](const TBackupFailure &) { return false; });
        return 3; // not killed
    }
    if (argc != 3)
        return 2;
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
