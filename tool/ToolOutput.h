#pragma once

// Where the tool's results go, reported honestly: a write that fails, on
// standard output or into an output file, is a failure of the command.

#include <QIODevice>
#include <QString>

#include <functional>

namespace maplewick::tool {

// Writes the output file a command was given. A new name or a regular file
// is written by aWriteFile, atomically (a failure leaves no half-written
// file and an existing one as it was). A named pipe is streamed into through
// aWriteDevice and stays a pipe. A folder, a device or any other special
// file is refused and left as it is. Throws TFileError.
void WriteOutputFile(const QString &aFileName, const std::function<void(const QString &)> &aWriteFile,
                     const std::function<void(QIODevice &)> &aWriteDevice);

// True while every write to standard output went through.
bool StandardOutputIsGood();

// Flushes and closes standard output, then returns the exit code: aCode, or
// 1 with a message on stderr when a write on the way or at the close failed.
int CloseStandardOutput(int aCode);

} // namespace maplewick::tool
