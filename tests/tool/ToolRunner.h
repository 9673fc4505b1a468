#pragma once

// Runs maplewick-tool (the program the build names in MAPLEWICK_TOOL) and
// keeps what it said: the exit code and both output streams.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

} // namespace maplewick::test
