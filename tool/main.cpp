// maplewick-tool: the headless companion of Maplewick for scripts and tests.

#include "tool/ToolCommand.h"
#include "tool/ToolOutput.h"

#include <QCoreApplication>

#include <array>

using namespace maplewick::tool;

namespace {

// Add a subcommand by adding a row.
const std::array<TToolCommand, 5> kCommands = {{
    {"dump", "dump FILE [--classic]                       print the diary as JSON", RunDump},
    {"convert",
     "convert IN OUT [--classic]                  rewrite a diary of any version in the current layout",
     RunConvert},
    {"export-month", "export-month FILE YYYY-MM OUT [--classic]   write the month as a text report",
     RunExportMonth},
    {"export-health", "export-health FILE YYYY-MM OUT [--classic]  write the month's health values as CSV",
     RunExportHealth},
    {"import-tasks",
     "import-tasks FILE CSV OUT [--end-only]      add the tasks of a CSV file, write the diary to OUT",
     RunImportTasks},
}};

int usage(FILE *aStream) {
    std::fprintf(aStream, "usage: maplewick-tool COMMAND ARGS...\n\ncommands:\n");
    for (const auto &command : kCommands)
        std::fprintf(aStream, "  %s\n", command.usage);
    return aStream == stdout ? 0 : 2;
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
    QCoreApplication app(argc, argv);
    return CloseStandardOutput(runCommand(QCoreApplication::arguments().mid(1)));
}
