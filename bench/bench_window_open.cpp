// The main window on text-heavy diaries of 3,650, 36,500 and 100,000 days
// (bench/BenchDiaries.h), to show how each figure grows with the diary: the
// memory the process holds once the diary is open and ready for Find,
// against the file's size, and the first Find right after opening (the word
// typed, the search, the list painted) while the window may still be
// getting the diary ready for it.

#include "app/main/UnitMainForm.h"
#include "app/search/SearchBar.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "model/DiaryWriter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace maplewick;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kAimMemoryPerFile = 1.6;
constexpr double kAimFirstFindMs = 100;

QString diaryFile(int aDays) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    QString &file = files[aDays];
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("Days%1.Maplewick").arg(aDays));
        WriteDiaryFile(file, *bench::textHeavyDiary(aDays));
    }
    return file;
}

TEnvironment environmentFor(int aDays) {
    TEnvironment environment;
    environment.now = [aDays] { return 10000.0 + aDays - 1; };
    environment.sleep = [](int) {};
    return environment;
}

// Opens Find and searches for aWord, as typing it and the typing pause do;
// returns once the list is painted.
void find(TmainForm &aWindow, const QString &aWord) {
    aWindow.findChild<QAction *>(QStringLiteral("MenuItemFind"))->trigger();
    auto *bar = aWindow.findChild<TSearchBar *>();
    bar->Field().setText(aWord);
    bar->SearchNow();
    bar->List().viewport()->repaint();
}

long statusKiB(const char *aField) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(aField, 0) == 0)
            return std::stol(line.substr(std::strlen(aField)));
    }
    return 0;
}

// Run in a fresh process (see main): the window opens the diary, Find
// searches it once, and the process's resident memory is printed, with what
// it held before the window.
int measureWindow(char *aSelf, const char *aFileName, int aDays) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    int argc = 1;
    char *argv[] = {aSelf, nullptr};
    QApplication application(argc, argv);
    const long before = statusKiB("VmRSS:");
    TmainForm window(environmentFor(aDays), nullptr, QString::fromLocal8Bit(aFileName));
    window.show();
    QCoreApplication::processEvents();
    find(window, QStringLiteral("dentist"));
    QCoreApplication::processEvents();
    std::printf("%ld %ld\n", before, statusKiB("VmRSS:"));
    std::fflush(stdout);
    // What the window holds is of no more interest: the process ends here.
    std::_Exit(0);
}

// The resident memory, in MB, of a fresh process whose window opened aFile;
// negative when the child failed.
double windowMemoryMB(const QString &aFile, int aDays) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --measure-window '" + aFile.toStdString() + "' " + std::to_string(aDays);
    FILE *child = popen(command.c_str(), "r");
    long before = 0, total = 0;
    if (!child || std::fscanf(child, "%ld %ld", &before, &total) != 2 || pclose(child) != 0)
        return -1;
    return double(total) / 1024.0;
}

// The window's own memory is what it holds on a diary of no days; the
// diary's is the rest.
void BM_WindowMemory(benchmark::State &aState) {
    const int days = int(aState.range(0));
    const QString file = diaryFile(days);
    const double fileMB = double(QFile(file).size()) / (1024.0 * 1024.0);
    double totalMB = 0, emptyMB = 0;
    for (auto _ : aState) {
        emptyMB = windowMemoryMB(diaryFile(0), 0);
        totalMB = windowMemoryMB(file, days);
        if (emptyMB < 0 || totalMB < 0) {
            aState.SkipWithError("measuring child failed");
            return;
        }
    }
    aState.counters["file_MB"] = fileMB;
    aState.counters["resident_MB"] = totalMB;
    aState.counters["x_file"] = totalMB / fileMB;
    aState.counters["aim_x_file"] = kAimMemoryPerFile;
    aState.counters["empty_diary_MB"] = emptyMB;
    aState.counters["diary_x_file"] = (totalMB - emptyMB) / fileMB;
    aState.SetLabel(std::to_string(days) + " days");
}
BENCHMARK(BM_WindowMemory)->Arg(3650)->Arg(36500)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the window ready (the diary open, its first paint done) to the first
// Find's list painted, a word found nowhere (every day read).
void BM_FirstFindAfterOpen(benchmark::State &aState) {
    const int days = int(aState.range(0));
    const QString file = diaryFile(days);
    double slowest = 0;
    for (auto _ : aState) {
        aState.PauseTiming();
        auto window = std::make_unique<TmainForm>(environmentFor(days), nullptr, file);
        window->show();
        QCoreApplication::processEvents();
        aState.ResumeTiming();
        const auto start = Clock::now();
        find(*window, QStringLiteral("dentist"));
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        aState.SetIterationTime(took);
        slowest = std::max(slowest, took * 1000);
        aState.PauseTiming();
        window.reset();
        aState.ResumeTiming();
    }
    aState.counters["slowest_ms"] = slowest;
    aState.counters["aim_ms"] = kAimFirstFindMs;
    aState.SetLabel(std::to_string(days) + " days");
}
BENCHMARK(BM_FirstFindAfterOpen)
    ->Arg(3650)
    ->Arg(36500)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "--measure-window") == 0)
        return measureWindow(argv[0], argv[2], std::atoi(argv[3]));
    return bench::RunWindowBenchmarks(argc, argv);
}
