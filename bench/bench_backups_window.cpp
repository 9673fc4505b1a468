// File > Backups... beside ten backups of the 36,500-day diary (hard links,
// as the save makes them): the window is open, its list filled with dates
// and sizes, before any backup is read (aim: under 1 s); the figures of all
// ten, read on the window's thread, follow (measured for the record).

#include "backups/BackupsForm.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "utils/mwFileUtils.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace maplewick;

namespace {

struct TBackupsFolder {
    QTemporaryDir dir;
    QString diary;
    std::unique_ptr<TDiary> open;
};

const TBackupsFolder &folder() {
    static const std::unique_ptr<TBackupsFolder> made = [] {
        auto made = std::make_unique<TBackupsFolder>();
        made->open = bench::textHeavyDiary();
        made->diary = made->dir.filePath("Diary.Maplewick");
        WriteDiaryFile(made->diary, *made->open);
        for (int i = 1; i <= 10; ++i) {
            const QString backup =
                TMWFileUtils::BackupFileName(made->diary, FromQDate(QDate(2026, 3, 12).addDays(-i)));
            if (::link(QFile::encodeName(made->diary).constData(), QFile::encodeName(backup).constData()) !=
                0)
                QFile::copy(made->diary, backup);
        }
        return made;
    }();
    return *made;
}

std::unique_ptr<TBackupsForm> openForm() {
    const TBackupsFolder &backups = folder();
    auto form = std::make_unique<TBackupsForm>(*backups.open, backups.diary, QDate(2026, 3, 12),
                                               TBackupsActions{}, [] { return QDate(2026, 3, 12); });
    form->show();
    QApplication::processEvents(); // painted
    return form;
}

void openBackupsWindow(benchmark::State &aState) {
    folder();
    for (auto _ : aState) {
        auto form = openForm();
        aState.PauseTiming();
        form.reset(); // stops its reading at once
        aState.ResumeTiming();
    }
    aState.counters["aim_s"] = 1.0;
}

void backupsSummarised(benchmark::State &aState) {
    folder();
    for (auto _ : aState) {
        auto form = openForm();
        form->WaitForSummaries();
    }
}

} // namespace

BENCHMARK(openBackupsWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(backupsSummarised)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv);
}
