// Showing a large photo in the picture control: our DCT-scaled libjpeg decode
// against Qt's QImageReader with a scaled size and against a full decode
// followed by a smooth scale, for 24 and 50 megapixels. Each benchmark also
// reports the peak memory of one decode (resident set growth, with large
// blocks mapped and unmapped directly so that freed memory does not hide
// it), and the run ends with the time ratios. The serialisation and change
// comparison of a shown picture are measured too: they must not decode.

#include "app/picture/ImageOfTheDay.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureSize.h"
#include "tests/support/JpegEncoder.h"
#include "utils/mwByteUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <map>
#include <span>
#include <vector>

using namespace maplewick;

namespace {

struct TPhoto {
    int width;
    int height;
};
const std::map<int, TPhoto> kPhotos = {{24, {6000, 4000}}, {50, {8660, 5774}}};

// A detailed photo-like picture (gradients, edges and sensor-like noise, so
// the entropy decoding has real work), encoded row by row at quality 92 with
// 4:2:0 subsampling, as cameras write them.
QByteArray makePhoto(const TPhoto &aPhoto) {
    quint32 seed = 2024;
    return test::EncodeJpeg({.width = aPhoto.width, .height = aPhoto.height, .quality = 92},
                            [&](std::span<JSAMPLE> aRow, int aY) {
                                for (int x = 0; x < aPhoto.width; ++x) {
                                    seed = seed * 1664525u + 1013904223u;
                                    const int noise = int(seed >> 27) - 16;
                                    const int stripe = ((x / 37 + aY / 53) % 2) * 40;
                                    const auto clamp = [](int v) { return JSAMPLE(std::clamp(v, 0, 255)); };
                                    aRow[3 * x] = clamp(x * 200 / aPhoto.width + stripe + noise);
                                    aRow[3 * x + 1] = clamp(aY * 200 / aPhoto.height + noise);
                                    aRow[3 * x + 2] = clamp(128 + stripe - noise);
                                }
                            });
}

const QByteArray &photo(int aMegapixels) {
    static std::map<int, QByteArray> photos;
    QByteArray &bytes = photos[aMegapixels];
    if (bytes.isEmpty())
        bytes = makePhoto(kPhotos.at(aMegapixels));
    return bytes;
}

QSize shownSize(int aMegapixels) {
    const TPhoto &p = kPhotos.at(aMegapixels);
    return FitSize(QSize(p.width, p.height), kPictureBoxSize);
}

qint64 statusKilobytes(const char *aField) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(aField) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The resident set's growth while aDecode runs once, in MB: the kernel's
// peak mark is reset first (clear_refs 5), so earlier runs do not count.
template <class F> double peakMegabytes(F &&aDecode) {
    FILE *clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear)
        return -1;
    std::fputs("5", clear);
    std::fclose(clear);
    const qint64 before = statusKilobytes("VmRSS");
    QImage image = aDecode();
    benchmark::DoNotOptimize(image.constBits());
    return double(statusKilobytes("VmHWM") - before) / 1024.0;
}

QImage decodeScaledWithLibjpeg(int aMegapixels) {
    return DecodeJpegToFit(photo(aMegapixels), kPictureBoxSize);
}

QImage decodeWithQImageReader(int aMegapixels) {
    QBuffer buffer;
    buffer.setData(photo(aMegapixels));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAllocationLimit(0); // a 50-megapixel picture exceeds Qt's default limit
    reader.setScaledSize(shownSize(aMegapixels));
    return reader.read();
}

QImage decodeFullThenScale(int aMegapixels) {
    QImageReader::setAllocationLimit(0);
    return QImage::fromData(photo(aMegapixels), "JPG")
        .scaled(shownSize(aMegapixels), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

template <QImage (*Decode)(int)> void BM_Show(benchmark::State &aState) {
    const int megapixels = int(aState.range(0));
    const QByteArray &bytes = photo(megapixels);
    const QImage check = Decode(megapixels);
    if (check.size() != shownSize(megapixels)) {
        aState.SkipWithError("wrong size");
        return;
    }
    const double peak = peakMegabytes([&] { return Decode(megapixels); });
    for (auto _ : aState) {
        QImage image = Decode(megapixels);
        benchmark::DoNotOptimize(image.constBits());
    }
    aState.counters["peak_MB"] = peak;
    aState.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    aState.counters["full_image_MB"] =
        double(kPhotos.at(megapixels).width) * kPhotos.at(megapixels).height * 4 / (1024.0 * 1024.0);
}

// What a keystroke costs once the picture is shown: serialising hands back
// the loaded array, and comparing it with the day's answers at once.
void BM_SerialiseAndCompareShownPicture(benchmark::State &aState) {
    const QByteArray day = photo(int(aState.range(0)));
    TImageOfTheDay image;
    image.LoadFromBytes(day);
    QByteArray bytes;
    for (auto _ : aState) {
        if (image.HasPicture())
            bytes = image.Bytes();
        benchmark::DoNotOptimize(TMWByteUtils::SameByteArray(day, bytes));
    }
}

BENCHMARK(BM_Show<decodeScaledWithLibjpeg>)
    ->Name("ShowPhoto/LibjpegScaled")
    ->Arg(24)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show<decodeWithQImageReader>)
    ->Name("ShowPhoto/QImageReaderScaled")
    ->Arg(24)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show<decodeFullThenScale>)
    ->Name("ShowPhoto/FullDecodeThenScale")
    ->Arg(24)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseAndCompareShownPicture)->Arg(50);

// Prints, after the usual table, each method's time against the full decode.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &aRuns) override {
        ConsoleReporter::ReportRuns(aRuns);
        for (const Run &run : aRuns) {
            // With repetitions the median stands for the method.
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            fTimes[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char *size : {"24", "50"}) {
            const auto full = fTimes.find(std::string("ShowPhoto/FullDecodeThenScale/") + size);
            if (full == fTimes.end())
                continue;
            for (const char *method : {"LibjpegScaled", "QImageReaderScaled"}) {
                const auto it = fTimes.find(std::string("ShowPhoto/") + method + "/" + size);
                if (it != fTimes.end())
                    std::printf("%s MP: %-18s %.2f x the full decode plus scale\n", size, method,
                                it->second / full->second);
            }
        }
    }

private:
    std::map<std::string, double> fTimes;
};

} // namespace

int main(int argc, char **argv) {
    // Large blocks straight from and back to the kernel, so the resident set
    // shows each decode's own peak.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
