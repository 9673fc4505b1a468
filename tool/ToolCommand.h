#pragma once

// One subcommand of maplewick-tool: its name, its synopsis, what it does and
// what it runs. run() returns the process exit code, or kWrongUsage when the
// arguments do not fit the synopsis (the tool then prints "usage: " and the
// synopsis, exit 2); errors go to stderr as one line.
// Every command is given the passphrase options (PassphraseOptions.h): an
// encrypted diary it reads opens with them.

#include "tool/PassphraseOptions.h"

#include <QStringList>

#include <functional>
#include <span>

namespace maplewick::tool {

// What run() returns for arguments that do not fit the command's synopsis.
constexpr int kWrongUsage = -1;

struct TToolCommand {
    const char *name;
    // The arguments after the name, as the usage line and the help show them.
    const char *synopsis;
    // The help's lines on what the command does.
    const char *summary;
    std::function<int(const QStringList &aArgs, const TPassphraseOptions &aOptions)> run;
    // Lays out text or paints (the PDF export): runs under a QGuiApplication
    // on the offscreen platform.
    bool needsGui = false;
    // Writes a diary, which --encrypt asks to be encrypted.
    bool writesDiary = false;
    // Takes a new passphrase (--new-passphrase-file, --new-passphrase-fd).
    bool takesNewPassphrase = false;
};

// Prints "maplewick-tool: <message>" on stderr and returns 2 (usage) or 1.
int Fail(const QString &aMessage, int aCode = 1);
// Prints one line on stdout.
void Print(const QString &aText);
// Removes "--flag" from aArgs; true when it was there.
bool TakeFlag(QStringList &aArgs, const QString &aFlag);

int RunDump(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunConvert(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunExportMonth(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunExportHealth(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunImportTasks(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunExportDays(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunLoad(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunSearch(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunEncrypt(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunDecrypt(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunPassphrase(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunMerge(const QStringList &aArgs, const TPassphraseOptions &aOptions);
int RunConflicts(const QStringList &aArgs, const TPassphraseOptions &aOptions);

} // namespace maplewick::tool
