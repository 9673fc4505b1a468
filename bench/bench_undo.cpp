// Undo on the 36,500-day diary (bench/BenchDiaries.h): one step of a day's
// fields undone and done again (aim: under 5 ms each way), the step made
// after an edit, and the memory 1,000 such steps hold on the undo stack.

#include "bench/BenchDiaries.h"
#include "model/DateTimeConv.h"
#include "undo/DiaryStep.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

using namespace maplewick;

namespace {

// One visit of a day's Thoughts: a sentence added, a reading changed.
std::unique_ptr<TDiaryStep> editDay(TDiary &aDiary, size_t aIndex) {
    TDay &day = *aDiary.fDB[aIndex];
    TDaysBefore before(aDiary, {ToQDate(day.fDate)});
    day.fThoughts += QStringLiteral(" A walk by the river in the evening.");
    day.fWeightAtMorning += 0.1;
    return TDiaryStep::After(aDiary, std::move(before), QStringLiteral("Edit Day"));
}

void BM_UndoDayFields(benchmark::State &aState) {
    static const std::unique_ptr<TDiary> diary = bench::textHeavyDiary();
    QUndoStack stack;
    stack.push(editDay(*diary, diary->fDB.size() / 2).release());
    for (auto _ : aState) {
        stack.undo();
        stack.redo();
    }
    aState.counters["aim_ms"] = 5;
    aState.SetLabel("an undo and a redo of one day's fields, 36,500 days");
}
BENCHMARK(BM_UndoDayFields)->Unit(benchmark::kMillisecond);

void BM_MakeDayFieldsStep(benchmark::State &aState) {
    static const std::unique_ptr<TDiary> diary = bench::textHeavyDiary();
    QUndoStack stack;
    size_t index = 0;
    for (auto _ : aState) {
        stack.push(editDay(*diary, index).release());
        index = (index + 7) % diary->fDB.size();
    }
}
BENCHMARK(BM_MakeDayFieldsStep)->Unit(benchmark::kMillisecond);

void BM_MemoryOfThousandSteps(benchmark::State &aState) {
    static const std::unique_ptr<TDiary> diary = bench::textHeavyDiary();
    double megabytes = 0;
    for (auto _ : aState) {
        const size_t before = mallinfo2().uordblks;
        auto stack = std::make_unique<QUndoStack>();
        for (size_t k = 0; k < 1000; ++k)
            stack->push(editDay(*diary, (k * 31) % diary->fDB.size()).release());
        megabytes = double(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        aState.PauseTiming();
        stack.reset();
        aState.ResumeTiming();
    }
    aState.counters["steps"] = 1000;
    aState.counters["MB_held"] = megabytes;
}
BENCHMARK(BM_MemoryOfThousandSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
