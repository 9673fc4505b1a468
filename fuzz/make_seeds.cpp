// Writes the seed corpora of the fuzz targets: small valid diary files of
// every stored version (0 to 11), encrypted diaries (passphrase "seed", the
// cheapest key derivation), a few task import files and small JPEGs of the
// kinds libjpeg decodes differently. Usage: make_seeds OUTPUT_FOLDER
// (creates diary/, container/, task_import/ and picture/ in it).

#include "crypto/EncryptedDiary.h"
#include "model/DayFields.h"
#include "model/UnitDiary.h"
#include "tests/support/AnyVersionFile.h"
#include "tests/support/JpegEncoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

using namespace maplewick;
using maplewick::test::DiaryFile;

namespace {

// Two days: one with something in every kind of field, one empty.
TDiary sampleDiary() {
    TDiary diary;
    diary.fCopyright = QStringLiteral("seed");
    TDay &day = *diary.fDB.emplace_back(std::make_unique<TDay>(46093.0));
    for (const auto &row : DayFields()) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(day.*member)>;
                if constexpr (std::is_same_v<Value, QString>)
                    day.*member = QString::fromLatin1(row.name).mid(1, 5);
                else if constexpr (std::is_same_v<Value, bool>)
                    day.*member = true;
                else
                    day.*member = Value(36.5);
            },
            row.member);
    }
    day.fPicture = QByteArray("\xff\xd8\xff\xe0", 4);
    TTask &task = AddTask(day);
    task.fFromTime = 1.0 / 3;
    task.fToTime = 0.375;
    task.fNotes = QStringLiteral("park");
    AddConversation(day).fConversation = QStringLiteral("hello");
    AddShopping(day).fTotalPurchaseAmount = 3.25;
    diary.fDB.emplace_back(std::make_unique<TDay>(46094.5));
    return diary;
}

// A baseline JPEG of aWidth x aHeight with aComponents colour channels, shaped
// further by aSetUp (progression, arithmetic coding, restarts, sampling).
QByteArray jpeg(int aWidth, int aHeight, int aComponents,
                const std::function<void(jpeg_compress_struct &)> &aSetUp = {}) {
    return test::EncodeJpeg(
        {.width = aWidth, .height = aHeight, .components = aComponents},
        [](std::span<JSAMPLE> aRow, int aY) {
            for (size_t i = 0; i < aRow.size(); ++i)
                aRow[i] = static_cast<JSAMPLE>((i * 37 + size_t(aY) * 11) & 0xff);
        },
        aSetUp);
}

bool save(const QString &aFolder, const QString &aName, const QByteArray &aBytes) {
    QFile file(aFolder + u'/' + aName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString diaries = root + QStringLiteral("/diary");
    const QString tasks = root + QStringLiteral("/task_import");
    const QString pictures = root + QStringLiteral("/picture");
    const QString containers = root + QStringLiteral("/container");
    for (const QString &folder : {diaries, tasks, pictures, containers}) {
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            return 1;
        }
    }
    bool ok = true;

    const TDiary sample = sampleDiary();
    const TDiary empty;
    for (qint32 version = 0; version <= kCurrentVersion + 1; ++version) {
        const QString v = QString::number(version);
        ok &= save(diaries, QStringLiteral("v%1-two-days").arg(v), DiaryFile(sample, version));
        ok &= save(diaries, QStringLiteral("v%1-no-days").arg(v), DiaryFile(empty, version));
    }
    // Encrypted: in one chunk and in several small ones, and cut after its
    // first chunk.
    const TPassphrase seed = TPassphrase::FromText(QStringLiteral("seed"));
    const auto encrypted = [&](const TDiary &aDiary, quint32 aChunkSize) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteEncryptedDiary(buffer, TDiaryKey::Create(seed, MinimumKdfLimits(), aChunkSize), aDiary);
        return buffer.data();
    };
    ok &= save(containers, QStringLiteral("two-days"), encrypted(sample, kDefaultChunkSize));
    ok &= save(containers, QStringLiteral("no-days"), encrypted(empty, kDefaultChunkSize));
    TDiary longer = sampleDiary();
    for (int i = 0; i < 6; ++i)
        longer.GetDay(46100.0 + i).fThoughts = QString(120, QLatin1Char('a' + i));
    const QByteArray chunked = encrypted(longer, kMinChunkSize);
    ok &= save(containers, QStringLiteral("small-chunks"), chunked);
    ok &= save(containers, QStringLiteral("small-chunks-cut"),
               chunked.left(kHeaderBytes + kMinChunkSize + kChunkOverhead));

    // A version-4 file that ends inside its last picture still reads.
    TDiary oneDay = sampleDiary();
    oneDay.fDB.pop_back();
    const QByteArray cut = DiaryFile(oneDay, kVersionPicture);
    ok &= save(diaries, QStringLiteral("v4-picture-cut-short"), cut.left(cut.lastIndexOf("\xff\xd8") + 2));

    const QByteArray header = "Task;Start;End;Note\r\n";
    const std::pair<const char *, QByteArray> csvFiles[] = {
        {"header-only", header},
        {"one-task", header + "Meeting;2025-03-07 14:30:00;2025-03-07 15:00:00;\r\n"},
        {"bom-lf-continuation", "\xEF\xBB\xBF" + header +
                                    "A;2025-3-7 9:5:0;2025-3-7 10:0:0;Room 2\ncontinued\n\n"
                                    "B; 2025-03-08 22:00:00; 2025-03-09 01:00:00; x;y\rmore"},
        {"dropped-lines", header + "Meeting;2025-03-07 14:30:00;2025-03-07 15:00:00\n"
                                   "Call;07.03.2025 14:30:00;07.03.2025 15:00:00;x\n"
                                   "Ok;2025-12-31 23:59:00;2026-01-01 00:00:00;\n"},
        {"conversion-error", header + "Call;2025-03-07 14:30;2025-03-07 15:00;x\n"},
    };
    for (const auto &[name, contents] : csvFiles)
        ok &= save(tasks, QString::fromLatin1(name), contents);

    ok &= save(pictures, QStringLiteral("baseline-420.jpg"), jpeg(17, 13, 3));
    ok &= save(pictures, QStringLiteral("one-pixel.jpg"), jpeg(1, 1, 3));
    ok &= save(pictures, QStringLiteral("grayscale.jpg"), jpeg(9, 8, 1));
    ok &= save(pictures, QStringLiteral("cmyk.jpg"), jpeg(8, 8, 4));
    ok &= save(pictures, QStringLiteral("progressive.jpg"),
               jpeg(24, 16, 3, [](jpeg_compress_struct &aInfo) { jpeg_simple_progression(&aInfo); }));
    ok &= save(pictures, QStringLiteral("arithmetic.jpg"),
               jpeg(16, 16, 3, [](jpeg_compress_struct &aInfo) { aInfo.arith_code = TRUE; }));
    ok &= save(pictures, QStringLiteral("restarts-optimized.jpg"),
               jpeg(32, 16, 3, [](jpeg_compress_struct &aInfo) {
                   aInfo.restart_interval = 1;
                   aInfo.optimize_coding = TRUE;
               }));
    ok &= save(pictures, QStringLiteral("sampling-444.jpg"), jpeg(16, 8, 3, [](jpeg_compress_struct &aInfo) {
                   for (int c = 0; c < aInfo.num_components; ++c)
                       aInfo.comp_info[c].h_samp_factor = aInfo.comp_info[c].v_samp_factor = 1;
               }));
    return ok ? 0 : 1;
}
