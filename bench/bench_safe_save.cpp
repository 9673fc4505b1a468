// The safe save and the crash-recovery file. The save of the 36,500-day
// diary from the window (commit, empty days dropped, today's backup as a hard
// link, the write through a synced temporary file, the renames and the
// folder syncs; the documented one-second wait after the backup aside) beside
// a raw write of the same bytes with fsync. And the recovery write the window
// makes after a change of one day, for diaries of growing size: it holds only
// the changed day, so its cost must not grow with the diary.

#include "app/main/UnitMainForm.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "document/ChangedDays.h"
#include "document/RecoveryFile.h"
#include "model/DayCopy.h"
#include "model/DiaryWriter.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

using namespace maplewick;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

QTemporaryDir &folder() {
    static QTemporaryDir dir;
    return dir;
}

// The bytes written with write(2) into a new file, then fsync and close.
double rawWriteWithSync(const QString &aFileName, const QByteArray &aBytes) {
    const auto start = Clock::now();
    const int handle = ::open(QFile::encodeName(aFileName).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (qint64 done = 0; done < aBytes.size();) {
        const ssize_t written =
            ::write(handle, aBytes.constData() + done, static_cast<size_t>(aBytes.size() - done));
        if (written <= 0)
            break;
        done += written;
    }
    (void)!::fsync(handle);
    ::close(handle);
    return seconds(start, Clock::now());
}

void BM_WindowSaveTextHeavy(benchmark::State &state) {
    const QString diary = folder().filePath("text.Maplewick");
    WriteDiaryFile(diary, *bench::textHeavyDiary());
    QFile file(diary);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();

    TEnvironment environment;
    environment.sleep = [](int) {}; // the documented one-second wait aside
    TmainForm window(environment, nullptr, diary);
    QAction *save = window.findChild<QAction *>(QStringLiteral("MenuItemSave"));
    double ours = 0, raw = 0;
    for (auto _ : state) {
        window.SetDialogUpdated(true);
        const auto start = Clock::now();
        save->trigger();
        const double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        ours += t;
        raw += rawWriteWithSync(folder().filePath("raw.bin"), bytes);
        if (window.GetDialogUpdated())
            state.SkipWithError("the save did not go through");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MB"] = bytes.size() / (1024.0 * 1024.0);
    state.counters["x_raw_write_fsync"] = ours / raw;
    state.counters["aim_x_raw_write_fsync"] = 1.3;
}

// What the window writes after one day changed: a copy of that day (the form
// taken into it) and the recovery file of the one day.
void BM_RecoveryWriteOneDay(benchmark::State &state) {
    const auto days = static_cast<std::size_t>(state.range(0));
    const std::unique_ptr<TDiary> diary = bench::textHeavyDiary();
    diary->fDB.resize(std::min(days, diary->fDB.size()));
    const QString diaryName = folder().filePath("recovered.Maplewick");
    const auto recovery = TRecoveryFile::ForDiary(diaryName);
    TChangedDays changed;
    changed.Note(*diary->fDB[diary->fDB.size() / 2]);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const TDay shown = CopyOfDay(*changed.Days().front());
        const TDay *kept[] = {&shown};
        recovery->Write(diaryName, kept);
        const double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        total += t;
    }
    recovery->Remove();
    state.counters["diary_days"] = static_cast<double>(diary->fDB.size());
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
    state.counters["aim_ms"] = 5;
}

} // namespace

BENCHMARK(BM_WindowSaveTextHeavy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_RecoveryWriteOneDay)
    ->Arg(365)
    ->Arg(3650)
    ->Arg(bench::kTextHeavyDays)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv);
}
