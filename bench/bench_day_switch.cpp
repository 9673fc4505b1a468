// Switching the day shown in the main window, as the date picker does it
// (commit, look the day up, show it, rebuild the charts), on diaries of
// 3,650, 36,500 and 100,000 days: the time should not grow with the diary.

#include "app/main/UnitMainForm.h"
#include "bench/WindowBenchmarks.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "model/UnitDiary.h"
#include "utils/mwFileUtils.h"

#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace maplewick;

namespace {

constexpr TDateTime kFirstDay = 9500.5; // a morning in 1926
constexpr double kAimMs = 5;

// aDays days, each with a thought, a meal, a reading and a task.
void writeDiary(const QString &aFileName, int aDays) {
    TDiary diary;
    diary.fDB.reserve(size_t(aDays));
    for (int i = 0; i < aDays; ++i) {
        TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(kFirstDay + i));
        day.fThoughts = QStringLiteral("The thoughts of day %1, a line or two as a day holds them.").arg(i);
        day.fLunch = QStringLiteral("Soup");
        day.fWeightAtMorning = 70 + (i % 10) * 0.1;
        AddTask(day).fTask = QStringLiteral("Task of day %1").arg(i);
    }
    WriteDiaryFile(aFileName, diary);
}

std::map<int, std::unique_ptr<TmainForm>> gWindows; // released before the application object

TmainForm &windowFor(int aDays) {
    static QTemporaryDir dir;
    auto &window = gWindows[aDays];
    if (!window) {
        const QString fileName = dir.filePath(QStringLiteral("Days%1.Maplewick").arg(aDays));
        writeDiary(fileName, aDays);
        TMWFileUtils::WriteLastFilenameIntoRegistry(fileName, kSettingsKey);
        TEnvironment environment;
        environment.now = [aDays] { return kFirstDay + aDays - 1; };
        environment.sleep = [](int) {};
        window = std::make_unique<TmainForm>(environment);
        window->show();
    }
    return *window;
}

// Two days in the middle of the diary in turn, each an existing day.
void BM_DaySwitch(benchmark::State &aState) {
    const int days = int(aState.range(0));
    TmainForm &window = windowFor(days);
    auto *picker = window.findChild<QDateTimeEdit *>(QStringLiteral("DateTimePicker1"));
    const QDate middle = ToQDate(window.Diary()->fDB[size_t(days / 2)]->fDate);
    int step = 0;
    for (auto _ : aState)
        picker->setDate(middle.addDays(step++ % 2));
    if (window.Diary()->fDB.size() != size_t(days))
        aState.SkipWithError("the switch made days");
    aState.counters["aim_ms"] = kAimMs;
    aState.SetLabel(std::to_string(days) + " days");
}
BENCHMARK(BM_DaySwitch)->Arg(3650)->Arg(36500)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv, [] { gWindows.clear(); });
}
