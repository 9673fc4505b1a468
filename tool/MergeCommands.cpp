// merge BASE OURS THEIRS OUT [--classic] [--prefer ours|theirs|both]: the
// two diaries OURS and THEIRS joined against their earlier version BASE (an
// empty BASE: none, a two-way merge) and written to OUT. A conflict that
// --prefer does not settle is printed as "YYYY-MM-DD<TAB>part<TAB>field" and
// nothing is written (exit 1); with --prefer each settled conflict is
// printed with a fourth column saying how. An input that can not be read
// whole, is of the other day type, or a BASE written after OURS or THEIRS is
// named, and nothing is merged (exit 2).
//
// conflicts FILE: the conflict copies that file-sync tools left beside the
// diary FILE, newest first, one path a line (exit 0; 1 when there is none; 2
// when the folder can not be read).

#include "merge/ConflictCopies.h"
#include "merge/DiaryMerge.h"
#include "model/DiaryVersions.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/OutputDiary.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"
#include "utils/NativeFileNames.h"
#include "utils/mwDateUtils.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>

namespace maplewick::tool {
namespace {

constexpr int kMerged = 0;
constexpr int kConflictsRemain = 1;
constexpr int kError = 2;

// When the file was last written, in nanoseconds; none when it can not be
// told.
std::optional<qint64> modifiedNanoseconds(const QString &aFileName) {
    struct stat status {};
    if (::stat(NativeFileName(aFileName).constData(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
}

QString sideWord(const TMergeConflict &aConflict) {
    switch (aConflict.choice.value_or(TMergeSide::Ours)) {
    case TMergeSide::Ours:
        return QStringLiteral("ours");
    case TMergeSide::Theirs:
        return QStringLiteral("theirs");
    case TMergeSide::Both:
        break;
    }
    return aConflict.oursKept ? QStringLiteral("ours (both do not fit)") : QStringLiteral("both");
}

// One input read whole, or the line that says why not.
template <class Diary> struct TMergeInputFile {
    TDiaryForExit<Diary> diary;
    TInputRead read;
};

template <class Diary>
bool readInput(const QString &aFileName, const TPassphraseOptions &aOptions, TMergeInputFile<Diary> &aInput) {
    aInput.read = ReadInputDiary(aFileName, *aInput.diary, aOptions);
    if (aInput.read.complete)
        return true;
    if constexpr (std::is_same_v<Diary, classic::TDiary>) {
        // A diary the Maplewick of today wrote is of the other day type.
        if (aInput.read.unread && aInput.diary->fVersion > kClassicVersion &&
            aInput.diary->fVersion <= kCurrentVersion)
            aInput.read.line =
                QStringLiteral("%1: a Maplewick diary (file version %2), not a Maplewick Classic "
                               "one: merge it without --classic")
                    .arg(aFileName)
                    .arg(aInput.diary->fVersion);
    }
    Fail(aInput.read.line, kError);
    return false;
}

template <class Diary>
int merge(const QStringList &aFiles, std::optional<TMergeSide> aPrefer, const TPassphraseOptions &aOptions) {
    const QString &baseName = aFiles[0];
    const QString &oursName = aFiles[1];
    const QString &theirsName = aFiles[2];
    const QString &outName = aFiles[3];
    TMergeInputFile<Diary> base;
    TMergeInputFile<Diary> ours;
    TMergeInputFile<Diary> theirs;
    if ((!baseName.isEmpty() && !readInput(baseName, aOptions, base)) ||
        !readInput(oursName, aOptions, ours) || !readInput(theirsName, aOptions, theirs))
        return kError;
    if (!baseName.isEmpty()) {
        // A version written after a diary is none of its earlier versions.
        const std::optional<qint64> baseWritten = modifiedNanoseconds(baseName);
        for (const QString *side : {&oursName, &theirsName}) {
            const std::optional<qint64> sideWritten = modifiedNanoseconds(*side);
            if (baseWritten && sideWritten && *baseWritten > *sideWritten)
                return Fail(
                    QStringLiteral("%1: written after %2, so it is no earlier version of it; nothing merged")
                        .arg(baseName, *side),
                    kError);
        }
    }
    const TConflictChooser choose = aPrefer ? ChooseAlways(*aPrefer) : TConflictChooser();
    const auto outcome =
        MergeDiaries(baseName.isEmpty() ? nullptr : &*base.diary, *ours.diary, *theirs.diary, choose);
    for (const TMergeConflict &conflict : outcome.conflicts) {
        QString line = TMWDateUtils::ToYearMonthDayStr(conflict.date) + QLatin1Char('\t') + conflict.part +
                       QLatin1Char('\t') + conflict.field;
        if (aPrefer)
            line += QLatin1Char('\t') + sideWord(conflict);
        Print(line);
    }
    if (const qsizetype open = outcome.OpenConflicts(); open > 0)
        return Fail(QStringLiteral("%1 conflict(s) remain, nothing written: --prefer ours, theirs or both "
                                   "settles them")
                        .arg(open),
                    kConflictsRemain);
    try {
        if constexpr (std::is_same_v<Diary, TDiary>) {
            // Encrypted when an input was: its plain days are never left behind.
            TInputRead *encrypted = ours.read.key     ? &ours.read
                                    : theirs.read.key ? &theirs.read
                                                      : (base.read.key ? &base.read : nullptr);
            WriteOutputDiary(outName, outcome.merged, OutputKey(aOptions, encrypted));
        } else {
            WriteOutputFile(
                outName, [&](const QString &aFileName) { WriteDiaryFile(aFileName, outcome.merged); },
                [&](QIODevice &aDevice) { WriteDiary(aDevice, outcome.merged); });
        }
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(outName, e.Message()), kError);
    }
    return kMerged;
}

// "--prefer SIDE" taken out of aArgs; false for a missing or unknown side.
bool takePrefer(QStringList &aArgs, std::optional<TMergeSide> &aPrefer) {
    const qsizetype at = aArgs.indexOf(QStringLiteral("--prefer"));
    if (at < 0)
        return true;
    if (at + 1 >= aArgs.size())
        return false;
    const QString side = aArgs.takeAt(at + 1);
    aArgs.removeAt(at);
    if (side == QLatin1String("ours"))
        aPrefer = TMergeSide::Ours;
    else if (side == QLatin1String("theirs"))
        aPrefer = TMergeSide::Theirs;
    else if (side == QLatin1String("both"))
        aPrefer = TMergeSide::Both;
    else
        return false;
    return !aArgs.contains(QStringLiteral("--prefer"));
}

} // namespace

int RunMerge(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    std::optional<TMergeSide> prefer;
    if (!takePrefer(args, prefer) || args.size() != 4 || (classicDiary && aOptions.encrypt))
        return kWrongUsage;
    return classicDiary ? merge<classic::TDiary>(args, prefer, aOptions)
                        : merge<TDiary>(args, prefer, aOptions);
}

int RunConflicts(const QStringList &aArgs, const TPassphraseOptions &) {
    if (aArgs.size() != 1)
        return kWrongUsage;
    const QFileInfo diary(aArgs[0]);
    if (!diary.absoluteDir().exists())
        return Fail(QStringLiteral("%1: the folder %2 does not exist").arg(aArgs[0], diary.absolutePath()),
                    kError);
    const std::vector<TConflictCopy> copies = FindConflictCopies(diary.absoluteFilePath());
    for (const TConflictCopy &copy : copies)
        Print(copy.fileName);
    return copies.empty() ? 1 : 0;
}

} // namespace maplewick::tool
