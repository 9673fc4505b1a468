// Open and save of the 36,500-day diary encrypted, each beside the same
// diary plain in the same iteration, so that both see the same machine. The
// encrypted open is timed with the key at hand (the body's decryption and
// the reader); the key derivation, a fixed cost of every unlock whatever the
// diary's size, is timed apart at the limits Maplewick writes.

#include "bench/BenchDiaries.h"
#include "crypto/EncryptedDiary.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace maplewick;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

const QString kPassphrase = QStringLiteral("a passphrase for the benchmark");

struct Fixture {
    QTemporaryDir dir;
    QString plain = dir.filePath("plain.Maplewick");
    QString encrypted = dir.filePath("encrypted.Maplewick");
    std::unique_ptr<TDiary> diary = bench::textHeavyDiary();
    TDiaryKey key = TDiaryKey::Create(TPassphrase::FromText(kPassphrase));
    Fixture() {
        WriteDiaryFile(plain, *diary);
        WriteEncryptedDiaryFile(encrypted, key, *diary);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

// The key derivation alone: what an unlock of any encrypted diary costs
// before its first byte is decrypted.
void BM_KeyDerivation(benchmark::State &state) {
    const TPassphrase passphrase = TPassphrase::FromText(kPassphrase);
    const TContainerHeader header = fixture().key.Header();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::optional<TDiaryKey> key = TDiaryKey::Unlock(header, passphrase);
        const double t = seconds(start, Clock::now());
        if (!key)
            state.SkipWithError("the passphrase did not open the key");
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["seconds"] = total / double(state.iterations());
    state.counters["ops_limit"] = double(header.limits.opsLimit);
    state.counters["mem_limit_MiB"] = double(header.limits.memLimit) / (1024 * 1024);
    state.counters["aim_seconds_from"] = 0.5;
    state.counters["aim_seconds_to"] = 1.0;
}

void BM_OpenEncryptedBesidePlain(benchmark::State &state) {
    Fixture &f = fixture();
    double plain = 0, encrypted = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            TDiary diary;
            if (!ReadDiaryFile(f.plain, diary))
                state.SkipWithError("the plain diary did not read");
        }
        plain += seconds(start, Clock::now());
        start = Clock::now();
        {
            TDiary diary;
            if (!ReadEncryptedDiaryFile(f.encrypted, f.key, diary).Opened())
                state.SkipWithError("the encrypted diary did not open");
        }
        const double t = seconds(start, Clock::now());
        encrypted += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    state.SetBytesProcessed(state.iterations() * QFile(f.encrypted).size());
    state.counters["plain_ms"] = 1000 * plain / n;
    state.counters["encrypted_ms"] = 1000 * encrypted / n;
    state.counters["x_plain"] = encrypted / plain;
    state.counters["aim_x_plain"] = 1.15;
}

// Both through the safe writer (a temporary file, synced, renamed), as the
// window saves.
void BM_SaveEncryptedBesidePlain(benchmark::State &state) {
    Fixture &f = fixture();
    const QString plainTarget = f.dir.filePath("plain-out.Maplewick");
    const QString encryptedTarget = f.dir.filePath("encrypted-out.Maplewick");
    double plain = 0, encrypted = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        WriteDiaryFile(plainTarget, *f.diary);
        plain += seconds(start, Clock::now());
        start = Clock::now();
        WriteEncryptedDiaryFile(encryptedTarget, f.key, *f.diary);
        const double t = seconds(start, Clock::now());
        encrypted += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    state.SetBytesProcessed(state.iterations() * QFile(encryptedTarget).size());
    state.counters["plain_ms"] = 1000 * plain / n;
    state.counters["encrypted_ms"] = 1000 * encrypted / n;
    state.counters["x_plain"] = encrypted / plain;
    state.counters["aim_x_plain"] = 1.15;
}

} // namespace

BENCHMARK(BM_KeyDerivation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenEncryptedBesidePlain)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveEncryptedBesidePlain)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
