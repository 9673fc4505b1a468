#include "exchange/ExchangeTexts.h"
#include "exchange/TaskImport.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/OutputDiary.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

#include <QFile>

namespace maplewick::tool {

// import-tasks FILE CSV OUT [--end-only]: the diary with the file's tasks
// added, written as version 10. --end-only is the window's answer Yes: only
// the end date and time are taken for the tasks' times.
int RunImportTasks(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool endOnly = TakeFlag(args, QStringLiteral("--end-only"));
    if (args.size() != 3)
        return kWrongUsage;
    const QString &diaryFile = args[0];
    const QString &csvFile = args[1];
    const QString &out = args[2];

    const TDiaryForExit<TDiary> diary;
    TInputRead read = ReadInputDiary(diaryFile, *diary, aOptions);
    if (!read.complete)
        return Fail(read.line);
    QString error;
    if (!InputFileExists(csvFile))
        return Fail(FileDoesNotExistMessage(csvFile));
    QFile csv;
    if (!OpenInputFile(csv, csvFile, &error))
        return Fail(QStringLiteral("%1: %2").arg(csvFile, error));
    qsizetype added = 0;
    try {
        added = ImportTasks(*diary, csv, endOnly);
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(csvFile, e.Message()));
    }
    try {
        WriteOutputDiary(out, *diary, OutputKey(aOptions, &read));
    } catch (const TError &e) {
        return Fail(QStringLiteral("%1: %2").arg(out, e.Message()));
    }
    Print(QStringLiteral("%1 tasks imported").arg(added));
    return 0;
}

} // namespace maplewick::tool
