#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/OutputDiary.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

namespace maplewick::tool {
namespace {

template <class Diary>
int convert(const QString &aIn, const QString &aOut, const TPassphraseOptions &aOptions) {
    const TDiaryForExit<Diary> diary;
    TInputRead read = ReadInputDiary(aIn, *diary, aOptions);
    if (!read.complete)
        return Fail(read.line);
    if constexpr (std::is_same_v<Diary, TDiary>) {
        try {
            WriteOutputDiary(aOut, *diary, OutputKey(aOptions, &read));
        } catch (const TError &e) {
            return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
        }
        return 0;
    }
    try {
        WriteOutputFile(
            aOut, [&](const QString &aFileName) { WriteDiaryFile(aFileName, *diary); },
            [&](QIODevice &aDevice) { WriteDiary(aDevice, *diary); });
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
    }
    return 0;
}

} // namespace

int RunConvert(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 2 || (classicDiary && aOptions.encrypt))
        return kWrongUsage;
    return classicDiary ? convert<classic::TDiary>(args[0], args[1], aOptions)
                        : convert<TDiary>(args[0], args[1], aOptions);
}

} // namespace maplewick::tool
