// A year of full days (365, a 1 MB photo on every seventh) exported as HTML,
// Markdown and PDF, as the Export menu writes them: the description of the
// days and the file. Aims: under 2 s for HTML and Markdown, under 5 s for PDF.
// And one day whose thoughts are a single word of 1 MB as PDF: its layout
// must grow with the word's length, not with its square (aim: under 2 s).

#include "bench/BenchDiaries.h"
#include "exchange/DaysExport.h"
#include "model/DateTimeConv.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace maplewick;

namespace {

const TDiary &year() {
    static const std::unique_ptr<TDiary> diary = bench::yearOfFullDays();
    return *diary;
}

void exportYear(benchmark::State &aState, TDaysFormat aFormat, double aAimSeconds) {
    const TDiary &diary = year();
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : aState) {
        const QString file = ExportDays(DescribeDays(diary, QDate(2025, 1, 1), QDate(2025, 12, 31)), aFormat,
                                        dir.filePath("year"));
        aState.PauseTiming();
        bytes = QFileInfo(file).size();
        aState.ResumeTiming();
    }
    aState.counters["file_MB"] = double(bytes) / (1024 * 1024);
    aState.counters["aim_s"] = aAimSeconds;
}

void exportLongWord(benchmark::State &aState) {
    TDiary diary;
    TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(FromQDate(QDate(2025, 3, 1)) + 0.5));
    QString word;
    word.reserve(1 << 20);
    for (int i = 0; i < (1 << 20); ++i)
        word += QChar(u'a' + i % 26);
    day.fThoughts = word;
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : aState) {
        const QString file = ExportDays(DescribeDays(diary, QDate(2025, 3, 1), QDate(2025, 3, 1)),
                                        TDaysFormat::Pdf, dir.filePath("word"));
        aState.PauseTiming();
        bytes = QFileInfo(file).size();
        aState.ResumeTiming();
    }
    aState.counters["file_MB"] = double(bytes) / (1024 * 1024);
    aState.counters["aim_s"] = 2.0;
}

} // namespace

BENCHMARK(exportLongWord)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(exportYear, Html, TDaysFormat::Html, 2.0)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(exportYear, Markdown, TDaysFormat::Markdown, 2.0)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(exportYear, Pdf, TDaysFormat::Pdf, 5.0)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the PDF lays out text: fonts, no screen
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
