// The main window on a 36,500-day diary: the change check that runs after
// every key release (nothing differs, so every field is compared) with a
// 1 MB and a 10 MB picture on the day shown, the commit run when a number
// field is left, and the four filled-day buttons (sort, scan and show).

#include "app/main/UnitMainForm.h"
#include "bench/WindowBenchmarks.h"
#include "model/DiaryWriter.h"
#include "model/FilledDays.h"
#include "model/UnitDiary.h"
#include "utils/mwFileUtils.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace maplewick;

namespace {

constexpr int kDays = 36500;
constexpr TDateTime kFirstDay = 9500.5; // a morning in 1926

// A real JPEG of about aMegabytes: a noisy picture, padded after its end
// marker (decoders stop there).
QByteArray jpegOfSize(int aMegabytes) {
    QImage image(1200, 900, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    bytes.resize(qMax<qsizetype>(bytes.size(), aMegabytes * 1024 * 1024), '\0');
    return bytes;
}

// Every seventh day holds a thought; the last day, the one shown, holds
// every text and reading.
void writeDiary(const QString &aFileName, int aMegabytes) {
    TDiary diary;
    for (int i = 0; i < kDays; ++i) {
        diary.fDB.push_back(std::make_unique<TDay>(kFirstDay + i));
        if (i % 7 == 0)
            diary.fDB.back()->fThoughts = QStringLiteral("A thought of day %1").arg(i);
    }
    TDay &shown = *diary.fDB.back();
    for (QString *text :
         {&shown.fWhatHappenedAdditionalyToTheTasks, &shown.fBreakfast, &shown.fLunch, &shown.fBrunch,
          &shown.fTeeCoffeeTime, &shown.fDinner, &shown.fHealthCondition, &shown.fWeatherMoonPhase,
          &shown.fWeatherWindDirection, &shown.fWeather, &shown.fThoughts})
        *text = QStringLiteral("Some lines of text\nas a day holds them,\nwith a third line.");
    shown.fTemperatureAtMorning = 36.6;
    shown.fPulseAtLunch = 71;
    shown.fWeightAtEvening = 80.25;
    shown.fWeatherPressure = 1013.25;
    shown.fWeatherTemperatureOvernight = -4;
    shown.fPicture = jpegOfSize(aMegabytes);
    WriteDiaryFile(aFileName, diary);
}

// One window per picture size, opened on its diary with the clock on the
// diary's last day.
std::map<int, std::unique_ptr<TmainForm>> gWindows; // released before the application object

TmainForm &windowFor(int aMegabytes) {
    static QTemporaryDir dir;
    auto &window = gWindows[aMegabytes];
    if (!window) {
        const QString fileName = dir.filePath(QStringLiteral("Bench%1.Maplewick").arg(aMegabytes));
        writeDiary(fileName, aMegabytes);
        TMWFileUtils::WriteLastFilenameIntoRegistry(fileName, kSettingsKey);
        TEnvironment environment;
        environment.now = [] { return kFirstDay + kDays - 1; };
        environment.sleep = [](int) {};
        window = std::make_unique<TmainForm>(environment);
    }
    return *window;
}

void BM_CheckForChanges(benchmark::State &aState) {
    TmainForm &window = windowFor(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        window.CheckForChanges();
    if (window.GetDialogUpdated())
        aState.SkipWithError("the check found a difference where there is none");
    aState.SetLabel(std::to_string(aState.range(0)) + " MB picture");
}
BENCHMARK(BM_CheckForChanges)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Leaving a number field without a sender: normalise, check, take the form
// into the day, rebuild both charts.
void BM_CommitOnFieldExit(benchmark::State &aState) {
    TmainForm &window = windowFor(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        window.Busy() = true;
        window.CatchEmptyNumberFieldsOnExit(nullptr);
        window.Busy() = false;
    }
    aState.SetLabel(std::to_string(aState.range(0)) + " MB picture");
}
BENCHMARK(BM_CommitOnFieldExit)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A whole click of a filled-day button: commit, sort, search, show the day.
void BM_FilledDayButton(benchmark::State &aState, const char *aButton) {
    TmainForm &window = windowFor(1);
    auto *button = window.findChild<QPushButton *>(QString::fromLatin1(aButton));
    for (auto _ : aState)
        button->click();
}
BENCHMARK_CAPTURE(BM_FilledDayButton, first, "ButtonGoToFirstFilledDay")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilledDayButton, last, "ButtonGoToLastFilledDay")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilledDayButton, previous, "ButtonGoToPreviousFilledDay")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilledDayButton, next, "ButtonGoToNextFilledDay")->Unit(benchmark::kMillisecond);

// The sort and the scan alone, from the last day (the longest scans).
void BM_SortAndScan(benchmark::State &aState) {
    TOwnedList<TDay> days;
    for (int i = 0; i < kDays; ++i) {
        days.push_back(std::make_unique<TDay>(kFirstDay + i));
        if (i % 7 == 0)
            days.back()->fThoughts = QStringLiteral("x");
    }
    const TDay &last = *days.back();
    for (auto _ : aState) {
        SortDays(days);
        benchmark::DoNotOptimize(PreviousFilledDay(days, last));
    }
    aState.SetLabel("SortDays and the longest scan, no window");
}
BENCHMARK(BM_SortAndScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv, [] { gWindows.clear(); });
}
