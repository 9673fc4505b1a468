#include "common/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace maplewick {

QString DiaryFileFromCommandLine(const QCoreApplication &aApplication, const QString &aDescription) {
    QCommandLineParser parser;
    parser.setApplicationDescription(aDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The diary to open instead of the last one."),
                                 QStringLiteral("[file]"));
    parser.process(aApplication);
    QStringList files = parser.positionalArguments();
    files.removeAll(QString());
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: only one diary can be opened (see --help).\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(EXIT_FAILURE);
    }
    // The window title and the recent files show full paths.
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}

} // namespace maplewick
