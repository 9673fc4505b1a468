// maplewick-tool: the headless companion of Maplewick for scripts and tests.

#include "model/MWError.h"
#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"
#include "utils/NativeFileNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <array>
#include <cstring>
#include <memory>

using namespace maplewick;
using namespace maplewick::tool;

namespace {

// Add a subcommand by adding a row: its usage line and the help are made
// from the synopsis and the summary.
const std::array<TToolCommand, 13> kCommands = {{
    {"dump", "FILE [--classic]", "print the diary as JSON", RunDump},
    {"convert", "IN OUT [--classic | --encrypt]", "rewrite a diary of any version in the current layout",
     RunConvert, false, true},
    {"load", "JSON OUT [--classic | --encrypt]", "write the diary that dump printed as JSON", RunLoad, false,
     true},
    {"export-month", "FILE YYYY-MM OUT [--classic]", "write the month as a text report", RunExportMonth},
    {"export-health", "FILE YYYY-MM OUT [--classic]", "write the month's health values as CSV",
     RunExportHealth},
    {"import-tasks", "FILE CSV OUT [--end-only]", "add the tasks of a CSV file, write the diary to OUT",
     RunImportTasks, false, true},
    {"export-days", "FILE FROM TO OUT --format html|md|pdf [--classic]",
     "write the filled days FROM to TO (YYYY-MM-DD)", RunExportDays, true},
    {"search", "FILE WORDS... [--classic]",
     "print the texts of the days holding every word:\n"
     "DATE<TAB>where<TAB>snippet, newest first; exit 0 found,\n"
     "1 nothing found, 2 error",
     RunSearch},
    {"merge", "BASE OURS THEIRS OUT [--classic] [--prefer ours|theirs|both]",
     "join OURS and THEIRS against their earlier version BASE\n"
     "(\"\": none) into OUT; a conflict left is printed as\n"
     "DATE<TAB>part<TAB>field and nothing is written; exit 0\n"
     "merged, 1 conflicts remain, 2 error",
     RunMerge, false, true},
    {"conflicts", "FILE", "print the conflict copies sync tools left beside FILE", RunConflicts},
    {"encrypt", "IN OUT --passphrase-file FILE | --passphrase-fd N", "write the diary IN to OUT encrypted",
     RunEncrypt},
    {"decrypt", "IN OUT --passphrase-file FILE | --passphrase-fd N",
     "write the encrypted diary IN to OUT plain", RunDecrypt},
    {"passphrase",
     "FILE --passphrase-file OLD | --passphrase-fd N --new-passphrase-file NEW | --new-passphrase-fd N",
     "give the encrypted diary FILE a new passphrase", RunPassphrase, false, false, true},
}};

// The passphrase options every command takes, never a passphrase itself.
const char *const kPassphraseHelp =
    "\nan encrypted diary is read with the passphrase on the first line of a file or of what a file\n"
    "descriptor gives: --passphrase-file FILE or --passphrase-fd N (never as an argument);\n"
    "a command that reads an encrypted diary writes it encrypted, and --encrypt asks for that\n";

// The help's column of summaries, and the indent of a synopsis.
constexpr qsizetype kSummaryColumn = 46;
const QString kIndent = QStringLiteral("  ");

QString synopsisOf(const TToolCommand &aCommand) {
    return QLatin1String(aCommand.name) + QLatin1Char(' ') + QLatin1String(aCommand.synopsis);
}

// A command's synopsis, then its summary in a column of its own (below the
// synopsis when that is too long for the column's left).
QString helpOf(const TToolCommand &aCommand) {
    const QString synopsis = kIndent + synopsisOf(aCommand);
    const QString column(kSummaryColumn, QLatin1Char(' '));
    const QStringList summary = QString::fromLatin1(aCommand.summary).split(QLatin1Char('\n'));
    QString help = synopsis.size() < kSummaryColumn ? synopsis.leftJustified(kSummaryColumn)
                                                    : synopsis + QLatin1Char('\n') + column;
    help += summary.join(QLatin1Char('\n') + column);
    return help + QLatin1Char('\n');
}

int usage(FILE *aStream) {
    QString help = QStringLiteral("usage: maplewick-tool COMMAND ARGS...\n\ncommands:\n");
    for (const auto &command : kCommands)
        help += helpOf(command);
    help += QLatin1String(kPassphraseHelp);
    std::fputs(help.toUtf8().constData(), aStream);
    return aStream == stdout ? 0 : 2;
}

// The command line's command, if it names one.
const TToolCommand *commandOf(int argc, char *argv[]) {
    for (const auto &command : kCommands) {
        if (argc > 1 && std::strcmp(argv[1], command.name) == 0)
            return &command;
    }
    return nullptr;
}

// Lets everything through but the platform's notes on the environment while
// the GUI application starts (an unset XDG_RUNTIME_DIR is no concern of a
// tool that shows nothing).
void quietStartUp(QtMsgType aType, const QMessageLogContext &aContext, const QString &aMessage) {
    if (aType == QtWarningMsg && aMessage.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(aType, aContext, aMessage)));
}

int runCommand(QStringList aArgs) {
    if (aArgs.isEmpty())
        return usage(stderr);
    const QString name = aArgs.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help"))
        return usage(stdout);
    for (const auto &command : kCommands) {
        if (name != QLatin1String(command.name))
            continue;
        TPassphraseOptions options;
        try {
            options = TakePassphraseOptions(aArgs);
        } catch (const maplewick::TError &e) {
            return Fail(e.Message(), 2);
        }
        if (options.encrypt && !command.writesDiary)
            return Fail(QStringLiteral("%1 writes no diary: --encrypt is not for it").arg(name), 2);
        if (options.newPassphrase && !command.takesNewPassphrase)
            return Fail(QStringLiteral("a new passphrase is only for the passphrase command"), 2);
        const int code = command.run(aArgs, options);
        return code == kWrongUsage ? Fail(QStringLiteral("usage: ") + synopsisOf(command), 2) : code;
    }
    Fail(QStringLiteral("unknown command '%1'").arg(name));
    return usage(stderr);
}

} // namespace

int main(int argc, char *argv[]) {
    const TToolCommand *named = commandOf(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (named && named->needsGui) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the tool shows nothing, with or without a display
        const QtMessageHandler previous = qInstallMessageHandler(quietStartUp);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previous);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The arguments as the system gave them: a file name that is not valid
    // UTF-8 keeps its bytes (QCoreApplication::arguments() does not).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << FileNameFromNative(argv[i]);
    return CloseStandardOutput(runCommand(args));
}
