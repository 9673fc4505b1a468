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

template <class Diary> int dump(const QString &aFileName, const TPassphraseOptions &aOptions) {
    const TDiaryForExit<Diary> diary;
    const TInputRead read = ReadInputDiary(aFileName, *diary, aOptions);
    // A newer program's file, one that is no diary, or an encrypted one that
    // did not open, has nothing read to show: only the reason.
    if (!read.complete && read.unread)
        return Fail(read.line);
    // An encrypted diary holds the current layout; its stored version is
    // the one inside.
    const qint32 version = read.encrypted ? diary->fVersion : storedVersion(aFileName);
    // A failed standard output is reported once, when it is closed.
    if (!WriteDiaryJson(stdout, *diary, version, read.complete ? QString() : read.reason))
        return 1;
    if (!read.complete)
        return Fail(read.line);
    return 0;
}

} // namespace

int RunDump(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() != 1)
        return kWrongUsage;
    return classicDiary ? dump<classic::TDiary>(args[0], aOptions) : dump<TDiary>(args[0], aOptions);
}

} // namespace maplewick::tool
