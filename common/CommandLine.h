#pragma once

// The programs' command line: --help, --version and the diary to open
// instead of the last one (as a file manager passes it).

#include <QString>

namespace maplewick {

// The diary named on the command line as an absolute path, or empty when
// none is named. aArgc and aArgv are main()'s once the application was made
// (it takes its own options from them first): the name keeps its bytes as the
// system gave them (utils/NativeFileNames.h), which
// QCoreApplication::arguments() loses for a name that is not valid UTF-8.
// --help and --version print their text and end the program, as do an
// unknown option and a second file (with a message).
QString DiaryFileFromCommandLine(int aArgc, const char *const aArgv[], const QString &aDescription);

} // namespace maplewick
