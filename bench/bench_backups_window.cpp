// File > Backups... beside ten backups of the 36,500-day diary (hard links,
// as the save makes them): the window is open, its list filled with dates
// and sizes, before any backup is read (aim: under 1 s); the figures of all
// ten, read on the window's thread, follow (measured for the record).
// Beside 1,000 and 10,000 small backups (a save keeps one for every day the
// diary was saved on): the window open and painted, then every backup's
// figures in the list as they arrive (aim: all in under 1 s), and the
// longest the window's thread was busy meanwhile (aim: it stays responsive).

#include "backups/BackupsForm.h"
#include "backups/BackupsListModel.h"
#include "bench/BenchDiaries.h"
#include "bench/WindowBenchmarks.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "utils/mwFileUtils.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <map>

using namespace maplewick;

namespace {

struct TBackupsFolder {
    QTemporaryDir dir;
    QString diary;
    std::unique_ptr<TDiary> open;
};

const TBackupsFolder &folder() {
    static const std::unique_ptr<TBackupsFolder> instance = [] {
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
    return *instance;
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

// aCount small backups (a week of filled days each) beside a small diary.
const TBackupsFolder &manyBackups(int aCount) {
    static std::map<int, std::unique_ptr<TBackupsFolder>> made;
    std::unique_ptr<TBackupsFolder> &backups = made[aCount];
    if (backups)
        return *backups;
    backups = std::make_unique<TBackupsFolder>();
    backups->open = std::make_unique<TDiary>();
    for (int day = 0; day < 7; ++day) {
        backups->open->fDB.push_back(std::make_unique<TDay>(FromQDate(QDate(2026, 3, 1).addDays(day))));
        backups->open->fDB.back()->fThoughts = QStringLiteral("A day like any other, number %1.").arg(day);
    }
    backups->diary = backups->dir.filePath("Diary.Maplewick");
    WriteDiaryFile(backups->diary, *backups->open);
    QFile diary(backups->diary);
    diary.open(QIODevice::ReadOnly);
    const QByteArray bytes = diary.readAll();
    for (int i = 1; i <= aCount; ++i) {
        QFile backup(TMWFileUtils::BackupFileName(backups->diary, FromQDate(QDate(2026, 3, 12).addDays(-i))));
        if (!backup.open(QIODevice::WriteOnly) || backup.write(bytes) != bytes.size())
            qFatal("cannot write the backups");
    }
    return *backups;
}

// Opens the window beside aCount backups and runs its event loop until the
// last row has its figures: the time to the window painted with every row,
// to every figure listed, and the longest single turn of the event loop.
void manyBackupsListed(benchmark::State &aState) {
    const int count = int(aState.range(0));
    const TBackupsFolder &backups = manyBackups(count);
    double opened = 0;
    double slowestTurn = 0;
    for (auto _ : aState) {
        QElapsedTimer clock;
        clock.start();
        TBackupsForm form(*backups.open, backups.diary, QDate(2026, 3, 12), TBackupsActions{},
                          [] { return QDate(2026, 3, 12); });
        form.show();
        QApplication::processEvents(); // painted, every row listed
        opened = std::max(opened, clock.nsecsElapsed() / 1e6);
        const QAbstractItemModel &list = *form.findChild<QTreeView *>()->model();
        if (list.rowCount() != count)
            qFatal("the list holds %d rows", list.rowCount());
        const QModelIndex last = list.index(count - 1, TBackupsListModel::kState);
        while (last.data().toString() == kReadingText) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            slowestTurn = std::max(slowestTurn, turn.nsecsElapsed() / 1e6);
        }
        if (last.data().toString() != QStringLiteral("can be read"))
            qFatal("the last backup reads as %s", qPrintable(last.data().toString()));
    }
    aState.counters["opened_ms"] = opened;
    aState.counters["slowest_turn_ms"] = slowestTurn;
    aState.counters["aim_s"] = 1.0;
    aState.counters["aim_opened_ms"] = 300;
    aState.counters["aim_slowest_turn_ms"] = 50;
}

} // namespace

BENCHMARK(openBackupsWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(backupsSummarised)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(manyBackupsListed)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv);
}
