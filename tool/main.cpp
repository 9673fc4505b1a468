// maplewick-tool: the headless companion of Maplewick for scripts and tests.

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

// Add a subcommand by adding a row.
const std::array<TToolCommand, 8> kCommands = {{
    {"dump", "dump FILE [--classic]                       print the diary as JSON", RunDump},
    {"convert",
     "convert IN OUT [--classic]                  rewrite a diary of any version in the current layout",
     RunConvert},
    {"load", "load JSON OUT [--classic]                   write the diary that dump printed as JSON",
     RunLoad},
    {"export-month", "export-month FILE YYYY-MM OUT [--classic]   write the month as a text report",
     RunExportMonth},
    {"export-health", "export-health FILE YYYY-MM OUT [--classic]  write the month's health values as CSV",
     RunExportHealth},
    {"import-tasks",
     "import-tasks FILE CSV OUT [--end-only]      add the tasks of a CSV file, write the diary to OUT",
     RunImportTasks},
    {"export-days",
     "export-days FILE FROM TO OUT --format html|md|pdf [--classic]\n"
     "                                              write the filled days FROM to TO (YYYY-MM-DD)",
     RunExportDays, true},
    {"search",
     "search FILE WORDS... [--classic]            print the texts of the days holding every word:\n"
     "                                              DATE<TAB>where<TAB>snippet, newest first; exit 0 found,\n"
     "                                              1 nothing found, 2 error",
     RunSearch},
}};

int usage(FILE *aStream) {
    std::fprintf(aStream, "usage: maplewick-tool COMMAND ARGS...\n\ncommands:\n");
    for (const auto &command : kCommands)
        std::fprintf(aStream, "  %s\n", command.usage);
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
        if (name == QLatin1String(command.name))
            return command.run(aArgs);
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
