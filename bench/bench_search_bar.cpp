// The window's Find on the 36,500-day diary (bench/BenchDiaries.h): a
// keystroke in the search field as the user meets it, from the text typed to
// the result list painted (the search with the day shown read from its form,
// the list model reset with its first rows, the visible rows' snippets made
// and drawn). The search bar runs this a short pause after the last
// keystroke, so typing itself never waits for it, and lists the rest of a
// long result in idle time.

#include "app/main/UnitMainForm.h"
#include "app/search/SearchBar.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "model/DiaryWriter.h"
#include "utils/mwFileUtils.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace maplewick;

namespace {

// A keystroke updates the list within this.
constexpr double kAimMs = 30;

std::unique_ptr<TmainForm> gWindow; // released before the application object

// The window on the diary, the bar open and the diary folded (as idle time
// after opening does it).
TmainForm &window() {
    static QTemporaryDir dir;
    if (!gWindow) {
        const QString fileName = dir.filePath(QStringLiteral("Search.Maplewick"));
        WriteDiaryFile(fileName, *bench::textHeavyDiary());
        TEnvironment environment;
        environment.now = [] { return 10000.0 + bench::kTextHeavyDays - 1; };
        gWindow = std::make_unique<TmainForm>(environment, nullptr, fileName);
        gWindow->resize(1000, 700);
        gWindow->show();
        gWindow->findChild<QAction *>(QStringLiteral("MenuItemFind"))->trigger();
        auto *field = gWindow->findChild<QLineEdit *>(QStringLiteral("EditSearch"));
        field->setText(QStringLiteral("warm up"));
        gWindow->findChild<TSearchBar *>()->SearchNow();
    }
    return *gWindow;
}

// One keystroke: the field's new text, the search, the list painted.
double keystroke(TmainForm &aWindow, const QString &aTyped) {
    auto *bar = aWindow.findChild<TSearchBar *>();
    const auto start = std::chrono::steady_clock::now();
    bar->Field().setText(aTyped);
    bar->SearchNow();
    bar->List().viewport()->repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A word typed letter by letter; the time is per keystroke, the slowest
// keystroke reported as well.
void BM_WindowTypingAWord(benchmark::State &aState, const char *aWord) {
    TmainForm &form = window();
    const QString word = QString::fromUtf8(aWord);
    double slowest = 0;
    double total = 0;
    for (auto _ : aState) {
        keystroke(form, QString()); // a new word begins
        for (qsizetype typed = 1; typed <= word.size(); ++typed) {
            const double took = keystroke(form, word.left(typed));
            slowest = std::max(slowest, took);
            total += took;
        }
    }
    aState.counters["ms_per_keystroke"] = total / double(aState.iterations() * word.size());
    aState.counters["slowest_ms"] = slowest;
    aState.counters["aim_ms"] = kAimMs;
    aState.counters["rows"] = double(form.findChild<TSearchBar *>()->Model().rowCount());
}
BENCHMARK_CAPTURE(BM_WindowTypingAWord, found_nowhere, "dentist")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowTypingAWord, one_day, "\"entry 36499\"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowTypingAWord, found_everywhere, "lorem ipsum")->Unit(benchmark::kMillisecond);

// The hardest keystrokes on their own, each searched from scratch: a letter
// found in all 693,500 texts, a word found nowhere.
void BM_WindowKeystroke(benchmark::State &aState, const char *aTyped) {
    TmainForm &form = window();
    for (auto _ : aState) {
        keystroke(form, QString());
        aState.SetIterationTime(keystroke(form, QString::fromUtf8(aTyped)) / 1000);
    }
    aState.counters["aim_ms"] = kAimMs;
    aState.counters["rows"] = double(form.findChild<TSearchBar *>()->Model().rowCount());
}
BENCHMARK_CAPTURE(BM_WindowKeystroke, letter_in_every_text, "e")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, word_found_nowhere, "zebra")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, pasted_phrase, "\"ipsum lorem entry\"")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A letter in all 693,500 texts: the keystroke shows the first rows; the
// rest are listed while the window is idle. This is all of it, the rows
// listed at once as F3 does before it goes round the list's end.
void BM_WindowListEveryRow(benchmark::State &aState) {
    TmainForm &form = window();
    auto *bar = form.findChild<TSearchBar *>();
    for (auto _ : aState) {
        keystroke(form, QString());
        const auto start = std::chrono::steady_clock::now();
        keystroke(form, QStringLiteral("e"));
        bar->ListAll();
        bar->List().viewport()->repaint();
        aState.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    aState.counters["rows"] = double(bar->Model().rowCount());
}
BENCHMARK(BM_WindowListEveryRow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv, [] { gWindow.reset(); });
}
