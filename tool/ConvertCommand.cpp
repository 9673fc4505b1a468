#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

namespace maplewick::tool {
namespace {

template <class Diary> int convert(const QString &aIn, const QString &aOut) {
    const TDiaryForExit<Diary> diary;
    QString error;
    if (!ReadInputDiary(aIn, *diary, &error))
        return Fail(QStringLiteral("%1: %2").arg(aIn, error));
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

int RunConvert(const QStringList &aArgs) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 2)
        return Fail(QStringLiteral("usage: convert IN OUT [--classic]"), 2);
    return classicDiary ? convert<classic::TDiary>(args[0], args[1]) : convert<TDiary>(args[0], args[1]);
}

} // namespace maplewick::tool
