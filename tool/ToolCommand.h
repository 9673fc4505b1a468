#pragma once

// One subcommand of maplewick-tool: its name, its usage line and what it
// runs. run() returns the process exit code; errors go to stderr as one line.

#include <QStringList>

#include <functional>
#include <span>

namespace maplewick::tool {

struct TToolCommand {
    const char *name;
    const char *usage;
    std::function<int(const QStringList &aArgs)> run;
    // Lays out text or paints (the PDF export): runs under a QGuiApplication
    // on the offscreen platform.
    bool needsGui = false;
};

// Prints "maplewick-tool: <message>" on stderr and returns 2 (usage) or 1.
int Fail(const QString &aMessage, int aCode = 1);
// Prints one line on stdout.
void Print(const QString &aText);
// Removes "--flag" from aArgs; true when it was there.
bool TakeFlag(QStringList &aArgs, const QString &aFlag);

int RunDump(const QStringList &aArgs);
int RunConvert(const QStringList &aArgs);
int RunExportMonth(const QStringList &aArgs);
int RunExportHealth(const QStringList &aArgs);
int RunImportTasks(const QStringList &aArgs);
int RunExportDays(const QStringList &aArgs);
int RunLoad(const QStringList &aArgs);
int RunSearch(const QStringList &aArgs);

} // namespace maplewick::tool
