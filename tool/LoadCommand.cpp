#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/DiaryJson.h"
#include "tool/InputFiles.h"
#include "tool/OutputDiary.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

#include <QFile>

namespace maplewick::tool {
namespace {

template <class Diary>
int load(const QString &aJson, const QString &aOut, const TPassphraseOptions &aOptions) {
    QFile file;
    QString error;
    if (!OpenInputFile(file, aJson, &error))
        return Fail(QStringLiteral("%1: %2").arg(aJson, error));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(QStringLiteral("%1: %2").arg(aJson, file.errorString()));
    Diary diary;
    try {
        DiaryFromJson(text, diary);
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aJson, e.Message()));
    }
    try {
        if constexpr (std::is_same_v<Diary, TDiary>)
            WriteOutputDiary(aOut, diary, OutputKey(aOptions));
        else
            WriteOutputFile(
                aOut, [&](const QString &aFileName) { WriteDiaryFile(aFileName, diary); },
                [&](QIODevice &aDevice) { WriteDiary(aDevice, diary); });
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(aOut, e.Message()));
    }
    return 0;
}

} // namespace

// load JSON OUT [--classic]: the diary that dump printed, written in the
// current layout, so that dump and load give what convert gives.
int RunLoad(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 2 || (classicDiary && aOptions.encrypt))
        return kWrongUsage;
    return classicDiary ? load<classic::TDiary>(args[0], args[1], aOptions)
                        : load<TDiary>(args[0], args[1], aOptions);
}

} // namespace maplewick::tool
