#pragma once

// The programs' command line: --help, --version and the diary to open
// instead of the last one (as a file manager passes it).

#include <QString>

class QCoreApplication;

namespace maplewick {

// The diary named on aApplication's command line as an absolute path, or
// empty when none is named. --help and --version print their text and end
// the program, as do an unknown option and a second file (with a message).
QString DiaryFileFromCommandLine(const QCoreApplication &aApplication, const QString &aDescription);

} // namespace maplewick
