// maplewick-tool as scripts run it, one process per run: dump of the picture
// and the text diary (time and peak memory), and convert of the text diary
// against the same read and write done in this process. Each figure is
// printed with the aim it is held to (aim_...).

#include "bench/BenchDiaries.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace maplewick;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct TRun {
    bool ok = false;
    double seconds = 0;
    double peakMB = 0; // the process's peak resident memory
};

// Runs aProgram with its standard output going to /dev/null.
TRun runProcess(std::string aProgram, const std::vector<std::string> &aArgs) {
    std::vector<char *> argv;
    std::string &program = aProgram;
    argv.push_back(program.data());
    std::vector<std::string> args = aArgs;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    TRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.seconds = seconds(start, Clock::now());
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

TRun runTool(const std::vector<std::string> &aArgs) {
    return runProcess(MAPLEWICK_TOOL, aArgs);
}

// The diaries are written by a process of their own: a child's peak memory
// counts the peak of the process it was started from (the two share their
// memory until the child's exec), so this one stays small.
struct Fixture {
    QTemporaryDir dir;
    QString text = dir.filePath("text.Maplewick");
    QString picture = dir.filePath("picture.Maplewick");
    Fixture() {
        runProcess("/proc/self/exe", {"--write-diaries", text.toStdString(), picture.toStdString()});
    }
};

int writeDiaries(const char *aText, const char *aPicture) {
    WriteDiaryFile(QString::fromLocal8Bit(aText), *bench::textHeavyDiary());
    WriteDiaryFile(QString::fromLocal8Bit(aPicture), *bench::pictureHeavyDiary());
    return 0;
}

Fixture &fixture() {
    static Fixture f;
    return f;
}

double fileMB(const QString &aName) {
    return static_cast<double>(QFile(aName).size()) / (1024.0 * 1024.0);
}

std::string local(const QString &aName) {
    return aName.toStdString();
}

// The peak of a run that reads the diary and writes next to nothing (the
// report of a month it does not hold): the diary's own size in memory.
double readingPeakMB(const QString &aName) {
    const QString out = fixture().dir.filePath("empty-month.txt");
    return runTool({"export-month", local(aName), "1800-01", local(out)}).peakMB;
}

// aPeakAim, when not 0, is the aim for the peak against the file's size.
void dump(benchmark::State &state, const QString &name, double aPeakAim) {
    TRun run;
    double total = 0;
    for (auto _ : state) {
        run = runTool({"dump", local(name)});
        if (!run.ok)
            state.SkipWithError("dump failed");
        state.SetIterationTime(run.seconds);
        total += run.seconds;
    }
    const double reading = readingPeakMB(name);
    state.counters["seconds"] = total / static_cast<double>(state.iterations());
    state.counters["file_MB"] = fileMB(name);
    state.counters["peak_x_file"] = run.peakMB / fileMB(name);
    if (aPeakAim > 0)
        state.counters["aim_peak_x_file"] = aPeakAim;
    // What the JSON costs beyond the diary read into memory.
    state.counters["json_added_MB"] = run.peakMB - reading;
    state.counters["aim_json_added_MB"] = 8;
}

// The work of convert in a process of this program (see main): read the
// diary, write it, then free it or leave it to the system at exit.
TRun sameWork(const QString &aIn, const QString &aOut, const char *aEnd) {
    return runProcess("/proc/self/exe", {"--convert", local(aIn), local(aOut), aEnd});
}

int convertInProcess(const char *aIn, const char *aOut, const char *aEnd) {
    auto diary = std::make_unique<TDiary>();
    if (!ReadDiaryFile(QString::fromLocal8Bit(aIn), *diary))
        return 1;
    WriteDiaryFile(QString::fromLocal8Bit(aOut), *diary);
    if (std::strcmp(aEnd, "free") == 0)
        diary.reset();
    else
        diary.release(); // NOLINT: left to the system, as the tool does
    return 0;
}

// convert against the same reading and writing in a process that frees the
// diary before it ends, and in one that does not.
void convert(benchmark::State &state, const QString &name) {
    const QString out = fixture().dir.filePath("converted.Maplewick");
    double ours = 0, kept = 0, freed = 0;
    for (auto _ : state) {
        const TRun run = runTool({"convert", local(name), local(out)});
        const TRun keep = sameWork(name, out, "keep");
        const TRun free = sameWork(name, out, "free");
        if (!run.ok || !keep.ok || !free.ok)
            state.SkipWithError("a conversion failed");
        state.SetIterationTime(run.seconds);
        ours += run.seconds;
        kept += keep.seconds;
        freed += free.seconds;
    }
    state.counters["x_same_work_kept"] = ours / kept;
    state.counters["aim_x_same_work_kept"] = 1.1;
    state.counters["x_same_work_freed"] = ours / freed;
    // The share of a conversion that freeing the diary at the end takes.
    state.counters["free_share_of_freed"] = (freed - kept) / freed;
}

void BM_DumpPictureHeavy(benchmark::State &s) {
    dump(s, fixture().picture, 1.05);
}
void BM_DumpTextHeavy(benchmark::State &s) {
    dump(s, fixture().text, 0);
}
void BM_ConvertTextHeavy(benchmark::State &s) {
    convert(s, fixture().text);
}

} // namespace

BENCHMARK(BM_DumpPictureHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DumpTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConvertTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[1], "--convert") == 0)
        return convertInProcess(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--write-diaries") == 0)
        return writeDiaries(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
