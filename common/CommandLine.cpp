#include "common/CommandLine.h"

#include "utils/NativeFileNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace maplewick {
namespace {

// The working folder by its bytes, as a name that is not UTF-8 keeps them.
QString currentFolder() {
#ifdef Q_OS_UNIX
    if (const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free); folder)
        return FileNameFromNative(folder.get());
#endif
    return QDir::currentPath();
}

} // namespace

QString DiaryFileFromCommandLine(int aArgc, const char *const aArgv[], const QString &aDescription) {
    QStringList arguments;
    for (int i = 0; i < aArgc; ++i)
        arguments << FileNameFromNative(aArgv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(aDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The diary to open instead of the last one."),
                                 QStringLiteral("[file]"));
    parser.process(arguments);
    QStringList files = parser.positionalArguments();
    files.removeAll(QString());
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: only one diary can be opened (see --help).\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(EXIT_FAILURE);
    }
    // The window title and the recent files show full paths. Made here, as
    // QFileInfo makes them, by the text alone: QFileInfo would spell a name
    // that is not UTF-8 anew.
    if (files.isEmpty())
        return {};
    const QString &file = files.first();
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : currentFolder() + u'/' + file);
}

} // namespace maplewick
