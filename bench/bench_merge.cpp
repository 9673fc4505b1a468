// The merge of two 36,500-day diaries (bench/BenchDiaries.h) that differ in
// 100 days against their base: 40 changed on this side, 40 on the other, 20
// on both (each a conflict settled by joining the texts). Every day is
// compared, and every day is copied into the result (aim: under 0.5 s).

#include "bench/BenchDiaries.h"
#include "merge/DiaryMerge.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace maplewick;

namespace {

struct TSides {
    std::unique_ptr<TDiary> base = bench::textHeavyDiary();
    std::unique_ptr<TDiary> ours = bench::textHeavyDiary();
    std::unique_ptr<TDiary> theirs = bench::textHeavyDiary();

    TSides() {
        const size_t step = base->fDB.size() / 100;
        for (size_t i = 0; i < 100; ++i) {
            TDay &onOurs = *ours->fDB[i * step];
            TDay &onTheirs = *theirs->fDB[i * step];
            const size_t kind = i % 5; // 0, 1: ours; 2, 3: theirs; 4: both
            if (kind < 2 || kind == 4)
                onOurs.fThoughts += QStringLiteral(" (written on the laptop)");
            if (kind >= 2) {
                onTheirs.fThoughts += QStringLiteral(" (written on the desktop)");
                AddTask(onTheirs).fTask = QStringLiteral("Added on the desktop");
            }
        }
    }
};

void BM_MergeDiaries(benchmark::State &aState) {
    static const TSides sides;
    size_t conflicts = 0;
    size_t days = 0;
    for (auto _ : aState) {
        const auto outcome =
            MergeDiaries(sides.base.get(), *sides.ours, *sides.theirs, ChooseAlways(TMergeSide::Both));
        conflicts = outcome.conflicts.size();
        days = outcome.merged.fDB.size();
        benchmark::DoNotOptimize(outcome.merged.fDB.data());
    }
    aState.counters["days"] = double(days);
    aState.counters["conflicts"] = double(conflicts);
    aState.counters["aim_s"] = 0.5;
    aState.SetLabel("36,500 days, 100 of them differing");
}
BENCHMARK(BM_MergeDiaries)->Unit(benchmark::kMillisecond);

// Without a base every differing day is compared field by field.
void BM_MergeDiariesWithoutBase(benchmark::State &aState) {
    static const TSides sides;
    for (auto _ : aState) {
        const auto outcome =
            MergeDiaries(nullptr, *sides.ours, *sides.theirs, ChooseAlways(TMergeSide::Ours));
        benchmark::DoNotOptimize(outcome.merged.fDB.data());
    }
    aState.counters["aim_s"] = 0.5;
}
BENCHMARK(BM_MergeDiariesWithoutBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
