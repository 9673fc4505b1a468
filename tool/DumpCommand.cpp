#include "model/DiaryReader.h"
#include "tool/DiaryJson.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/ToolCommand.h"

#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace maplewick::tool {
namespace {

// The version number as stored in the file's first four bytes.
qint32 storedVersion(const QString &aFileName) {
    QFile file;
    QString error;
    char bytes[4] = {};
    if (!OpenInputFile(file, aFileName, &error) || file.read(bytes, 4) != 4)
        return 0;
    return qFromLittleEndian<qint32>(bytes);
}

template <class Diary> int dump(const QString &aFileName) {
    const TDiaryForExit<Diary> diary;
    QString error;
    const bool complete = ReadInputDiary(aFileName, *diary, &error);
    // A newer program's file, or one that is no diary, has nothing read to
    // show: only the reason.
    if (!complete && RefusedUnread(*diary))
        return Fail(QStringLiteral("%1: %2").arg(aFileName, error));
    // A failed standard output is reported once, when it is closed.
    if (!WriteDiaryJson(stdout, *diary, storedVersion(aFileName), complete ? QString() : error))
        return 1;
    if (!complete)
        return Fail(QStringLiteral("%1: %2").arg(aFileName, error));
    return 0;
}

} // namespace

int RunDump(const QStringList &aArgs) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 1)
        return Fail(QStringLiteral("usage: dump FILE [--classic]"), 2);
    return classicDiary ? dump<classic::TDiary>(args[0]) : dump<TDiary>(args[0]);
}

} // namespace maplewick::tool
