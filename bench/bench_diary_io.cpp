// Open and save of a text-heavy and a picture-heavy diary, each compared
// with reading and writing the same number of bytes raw in the same run.
// Open has two baselines: the bytes read into fresh memory of the file's
// size, and the bytes read through a small reused buffer (a page-cache read).
// The main window on the text-heavy diary: from its start to ready, and the
// wait at New while it lets go of the diary. Each figure is printed with the
// aim it is held to (aim_...).

#include "app/main/UnitMainForm.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/UnitDiary.h"

#include <QAction>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

using namespace maplewick;
using maplewick::bench::pictureHeavyDiary;
using maplewick::bench::textHeavyDiary;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct Fixture {
    QTemporaryDir dir;
    QString text;
    QString picture;
    Fixture() {
        text = dir.filePath("text.Maplewick");
        picture = dir.filePath("picture.Maplewick");
        WriteDiaryFile(text, *textHeavyDiary());
        WriteDiaryFile(picture, *pictureHeavyDiary());
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

qint64 fileSize(const QString &name) {
    return QFile(name).size();
}

// The file's bytes read into fresh memory of the file's size: pages the
// kernel has to give the process, as a reader that keeps everything must pay
// for them. The memory is mapped and unmapped here, never taken from the
// allocator, which would hand back what the reader just freed (already
// faulted in) and make the baseline too cheap.
double freshMemoryRead(const QString &name) {
    const auto start = Clock::now();
    QFile file(name);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const size_t size = size_t(file.size());
    void *memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    file.read(static_cast<char *>(memory), qint64(size));
    benchmark::DoNotOptimize(memory);
    ::munmap(memory, size);
    return seconds(start, Clock::now());
}

// The minor page faults of the process so far.
long pageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The file's bytes read through one reused 1 MB buffer, as a page-cache read
// (dd of=/dev/null) does: the cost of getting the bytes and nothing else.
double pageCacheRead(const QString &name) {
    static QByteArray buffer(1 << 20, Qt::Uninitialized);
    const auto start = Clock::now();
    QFile file(name);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    while (file.read(buffer.data(), buffer.size()) > 0)
        benchmark::DoNotOptimize(buffer.data());
    return seconds(start, Clock::now());
}

// Writes the same number of bytes the way a save does: a new file, then
// committed (QSaveFile syncs it to disk before renaming).
double rawWrite(const QString &name, qint64 size) {
    static const QByteArray chunk(1 << 20, 'x');
    const auto start = Clock::now();
    QSaveFile file(name);
    file.open(QIODevice::WriteOnly);
    for (qint64 done = 0; done < size; done += chunk.size())
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - done));
    file.commit();
    return seconds(start, Clock::now());
}

// Each read is followed by its two baselines, so that all three see the
// same machine; the page faults show what each paid for its memory (the
// reader as much as a first open: the memory of the previous one is given
// back before it).
void open(benchmark::State &state, const QString &name) {
    double ours = 0, fresh = 0, pageCache = 0;
    long oursFaults = 0, freshFaults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        const auto start = Clock::now();
        {
            TDiary diary;
            if (!ReadDiaryFile(name, diary))
                state.SkipWithError("read failed");
            const double t = seconds(start, Clock::now());
            state.SetIterationTime(t);
            ours += t;
            oursFaults += pageFaults() - before;
        }
        // What the diary held goes back to the system, so that the next read
        // gets fresh memory as an open in a new window or process does.
        ::malloc_trim(0);
        const long beforeFresh = pageFaults();
        fresh += freshMemoryRead(name);
        freshFaults += pageFaults() - beforeFresh;
        pageCache += pageCacheRead(name);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(name));
    state.counters["x_fresh_memory_read"] = ours / fresh;
    state.counters["x_page_cache_read"] = ours / pageCache;
    state.counters["aim_x_page_cache_read"] = 4;
    state.counters["page_faults"] = double(oursFaults) / double(state.iterations());
    state.counters["page_faults_fresh_memory"] = double(freshFaults) / double(state.iterations());
}

// A Maplewick window on the diary, as started with its name on the command
// line; the diary's lock goes with the window.
std::unique_ptr<TmainForm> windowOn(const QString &aFileName) {
    return std::make_unique<TmainForm>(TEnvironment{}, nullptr, aFileName);
}

// From the window's construction to its first paint done, with the diary
// open and today's day shown.
void windowStart(benchmark::State &state, const QString &name) {
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = windowOn(name);
        window->show();
        QCoreApplication::processEvents();
        const double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        total += t;
        if (window->FileName() != name)
            state.SkipWithError("the diary did not open");
    }
    state.counters["seconds"] = total / static_cast<double>(state.iterations());
    state.counters["aim_seconds"] = 0.3;
}

// New on a window that shows the diary: the wait until the new, empty diary
// is shown, letting go of the old one included.
void windowReplace(benchmark::State &state, const QString &name) {
    double total = 0;
    for (auto _ : state) {
        auto window = windowOn(name);
        window->show();
        QCoreApplication::processEvents();
        QAction *newDiary = window->findChild<QAction *>(QStringLiteral("MenuItemNew"));
        const auto start = Clock::now();
        newDiary->trigger();
        QCoreApplication::processEvents();
        const double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        total += t;
        if (!window->FileName().isEmpty())
            state.SkipWithError("New did not replace the diary");
    }
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
    state.counters["aim_ms"] = 50;
}

void save(benchmark::State &state, const QString &name) {
    TDiary diary;
    ReadDiaryFile(name, diary);
    const QString target = fixture().dir.filePath("out.Maplewick");
    const QString rawTarget = fixture().dir.filePath("raw.bin");
    const qint64 size = fileSize(name);
    double ours = 0, raw = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        WriteDiaryFile(target, diary);
        const double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        ours += t;
        raw += rawWrite(rawTarget, size);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["x_raw_write"] = ours / raw;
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

// Run in a fresh process (see main), so memory freed by earlier benchmarks
// cannot hide the peak: prints the resident KiB before and the peak after.
int measureOpen(const char *aFileName) {
    const long before = statusKiB("VmRSS:");
    TDiary diary;
    const bool ok = ReadDiaryFile(QString::fromLocal8Bit(aFileName), diary);
    std::printf("%ld %ld\n", before, statusKiB("VmHWM:"));
    return ok ? 0 : 1;
}

// Peak resident memory added while opening, against the file's size.
void openMemory(benchmark::State &state, const QString &name) {
    const double fileMB = fileSize(name) / (1024.0 * 1024.0);
    double addedMB = 0;
    for (auto _ : state) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command = "'" + self + "' --measure-open '" + name.toStdString() + "'";
        FILE *child = popen(command.c_str(), "r");
        long before = 0, peak = 0;
        if (!child || std::fscanf(child, "%ld %ld", &before, &peak) != 2 || pclose(child) != 0) {
            state.SkipWithError("measuring child failed");
            return;
        }
        addedMB = (peak - before) / 1024.0;
    }
    state.counters["file_MB"] = fileMB;
    state.counters["peak_added_MB"] = addedMB;
    state.counters["peak_x_file"] = addedMB / fileMB;
}

void BM_OpenTextHeavy(benchmark::State &s) {
    open(s, fixture().text);
}
void BM_OpenPictureHeavy(benchmark::State &s) {
    open(s, fixture().picture);
}
void BM_SaveTextHeavy(benchmark::State &s) {
    save(s, fixture().text);
}
void BM_SavePictureHeavy(benchmark::State &s) {
    save(s, fixture().picture);
}
void BM_WindowStartTextHeavy(benchmark::State &s) {
    windowStart(s, fixture().text);
}
void BM_WindowReplaceTextHeavy(benchmark::State &s) {
    windowReplace(s, fixture().text);
}
void BM_OpenMemoryTextHeavy(benchmark::State &s) {
    openMemory(s, fixture().text);
}
void BM_OpenMemoryPictureHeavy(benchmark::State &s) {
    openMemory(s, fixture().picture);
}

} // namespace

BENCHMARK(BM_OpenTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenPictureHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SavePictureHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WindowStartTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WindowReplaceTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenMemoryTextHeavy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMemoryPictureHeavy)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--measure-open") == 0)
        return measureOpen(argv[2]);
    return maplewick::bench::RunWindowBenchmarks(argc, argv);
}
