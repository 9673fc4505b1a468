// Search on the 36,500-day diary (bench/BenchDiaries.h: nineteen texts of
// 100 characters a day): folding the whole diary once, and what a keystroke
// costs: bringing the folded copy up to date (every day checked for
// changes) and scanning it, for a word typed letter by letter and for the
// hardest single queries (a letter found in every text, words found
// nowhere, a phrase).

#include "bench/BenchDiaries.h"
#include "search/DiarySearch.h"
#include "search/FoldedDiary.h"
#include "search/SearchQuery.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <memory>

using namespace maplewick;

namespace {

const TDiary &diary() {
    static const std::unique_ptr<TDiary> days = bench::textHeavyDiary();
    return *days;
}

TFoldedDiary &foldedDiary() {
    static TFoldedDiary folded;
    static const bool prepared = (folded.Update(diary().fDB), true);
    (void)prepared;
    return folded;
}

void BM_FoldWholeDiary(benchmark::State &aState) {
    for (auto _ : aState) {
        TFoldedDiary folded;
        benchmark::DoNotOptimize(folded.Update(diary().fDB).size());
    }
    aState.SetLabel("36,500 days, first search after opening");
}
BENCHMARK(BM_FoldWholeDiary)->Unit(benchmark::kMillisecond)->Iterations(3);

// After a day was shown every day is checked again (done in idle time by
// the window, or by the next search).
void BM_CheckEveryDay(benchmark::State &aState) {
    TFoldedDiary &folded = foldedDiary();
    for (auto _ : aState) {
        folded.Recheck();
        benchmark::DoNotOptimize(folded.Update(diary().fDB).size());
    }
}
BENCHMARK(BM_CheckEveryDay)->Unit(benchmark::kMillisecond);

// One search as a keystroke runs it, from scratch (no narrowing): every day
// found, the first hits listed.
void BM_Keystroke(benchmark::State &aState, const char *aTyped) {
    TFoldedDiary &folded = foldedDiary();
    const TSearchQuery query = ParseSearchQuery(QString::fromUtf8(aTyped), folded.Folder());
    size_t days = 0;
    for (auto _ : aState) {
        TIncrementalSearch once;
        days = once.Search(folded.Update(diary().fDB), query, kHitsListedAtOnce).days.size();
    }
    aState.counters["days"] = double(days);
}
BENCHMARK_CAPTURE(BM_Keystroke, letter_in_every_text, "e")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, letter_found_nowhere, "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, word_found_nowhere, "zebra")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, phrase_found_nowhere, "\"lorem ipsum dolor\"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, one_day, "\"entry 36499\"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, two_words, "ipsum entry")->Unit(benchmark::kMillisecond);

// Every hit listed, as the idle time after such a keystroke does it.
void BM_EveryHit(benchmark::State &aState, const char *aTyped) {
    TFoldedDiary &folded = foldedDiary();
    const TSearchQuery query = ParseSearchQuery(QString::fromUtf8(aTyped), folded.Folder());
    size_t hits = 0;
    for (auto _ : aState)
        hits = SearchDays(folded.Update(diary().fDB), query).hits.size();
    aState.counters["hits"] = double(hits);
}
BENCHMARK_CAPTURE(BM_EveryHit, letter_in_every_text, "e")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EveryHit, two_words, "ipsum entry")->Unit(benchmark::kMillisecond);

// A word typed letter by letter, each keystroke searching as the window
// does (narrowing the last search); the time is per keystroke, and the
// slowest keystroke is reported as well.
void BM_TypingAWord(benchmark::State &aState, const char *aWord) {
    TFoldedDiary &folded = foldedDiary();
    const QString word = QString::fromUtf8(aWord);
    double slowest = 0;
    double total = 0;
    for (auto _ : aState) {
        TIncrementalSearch typing;
        for (qsizetype typed = 1; typed <= word.size(); ++typed) {
            const auto start = std::chrono::steady_clock::now();
            const TSearchQuery query = ParseSearchQuery(word.left(typed), folded.Folder());
            benchmark::DoNotOptimize(
                typing.Search(folded.Update(diary().fDB), query, kHitsListedAtOnce).hits.size());
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, took);
            total += took;
        }
    }
    aState.counters["ms_per_keystroke"] = total / double(aState.iterations() * word.size());
    aState.counters["slowest_ms"] = slowest;
}
BENCHMARK_CAPTURE(BM_TypingAWord, found_nowhere, "dentist")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingAWord, found_everywhere, "lorem ipsum")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
