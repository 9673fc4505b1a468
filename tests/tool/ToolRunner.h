#pragma once

// Runs maplewick-tool (the program the build names in MAPLEWICK_TOOL) and
// keeps what it said: the exit code and both output streams.

#include "utils/NativeFileNames.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <unistd.h>
#include <vector>

namespace maplewick::test {

struct TToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// aLocale, when given, is the run's LC_ALL (the user's locale the exports
// use); aStdoutFile, when given, is the file standard output goes to; the
// run is given aTimeoutMs to finish.
inline TToolRun RunTool(const QStringList &aArgs, const QString &aLocale = {},
                        const QString &aStdoutFile = {}, int aTimeoutMs = 30000) {
    QProcess process;
    if (!aLocale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), aLocale);
        process.setProcessEnvironment(environment);
    }
    if (!aStdoutFile.isEmpty())
        process.setStandardOutputFile(aStdoutFile);
    process.start(QStringLiteral(MAPLEWICK_TOOL), aArgs);
    process.waitForFinished(aTimeoutMs);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// RunTool with aInput as the tool's standard input (a passphrase for
// --passphrase-fd 0).
inline TToolRun RunToolWithInput(const QStringList &aArgs, const QByteArray &aInput) {
    QProcess process;
    process.start(QStringLiteral(MAPLEWICK_TOOL), aArgs);
    process.write(aInput);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// RunTool with every argument passed as the bytes NativeFileName gives (a
// name that is not valid UTF-8 arrives as the system would give it), which
// QProcess can not do: the child runs the tool itself.
inline TToolRun RunToolByBytes(const QStringList &aArgs) {
    std::vector<QByteArray> bytes{QByteArray(MAPLEWICK_TOOL)};
    for (const QString &arg : aArgs)
        bytes.push_back(NativeFileName(arg));
    std::vector<char *> argv;
    for (QByteArray &arg : bytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    QProcess process;
    process.setChildProcessModifier([&argv] {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    });
    process.start(QStringLiteral(MAPLEWICK_TOOL), {});
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace maplewick::test
