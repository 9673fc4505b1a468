#include "tool/ToolOutput.h"

#include "model/ByteSink.h"
#include "model/MWError.h"
#include "tool/ToolCommand.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace maplewick::tool {
namespace {

// Why an existing path cannot take the output; empty when it can.
QString refusal(const struct stat &aInfo) {
    if (S_ISREG(aInfo.st_mode) || S_ISFIFO(aInfo.st_mode))
        return {};
    if (S_ISDIR(aInfo.st_mode))
        return QStringLiteral("is a folder, not a file; it was left as it is");
    if (S_ISCHR(aInfo.st_mode) || S_ISBLK(aInfo.st_mode))
        return QStringLiteral("is a device, not a regular file; it was left as it is");
    return QStringLiteral("is not a regular file; it was left as it is");
}

// A pipe cannot be replaced atomically and must not be replaced at all: what
// reads from it gets the bytes as they are written.
void streamInto(const QString &aFileName, const std::function<void(QIODevice &)> &aWriteDevice) {
    QFile pipe(aFileName);
    if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw TFileError(pipe.errorString());
    aWriteDevice(pipe);
    pipe.close();
    if (pipe.error() != QFileDevice::NoError)
        throw TFileError(WriteFailureText(pipe));
}

} // namespace

void WriteOutputFile(const QString &aFileName, const std::function<void(const QString &)> &aWriteFile,
                     const std::function<void(QIODevice &)> &aWriteDevice) {
    struct stat info {};
    // stat follows a symbolic link: what counts is what it points to.
    if (::stat(QFile::encodeName(aFileName).constData(), &info) != 0) {
        aWriteFile(aFileName); // a new file (or one the writer reports on)
        return;
    }
    if (const QString reason = refusal(info); !reason.isEmpty())
        throw TFileError(reason);
    if (S_ISFIFO(info.st_mode))
        streamInto(aFileName, aWriteDevice);
    else
        aWriteFile(aFileName);
}

bool StandardOutputIsGood() {
    return std::ferror(stdout) == 0;
}

int CloseStandardOutput(int aCode) {
    const bool failedBefore = !StandardOutputIsGood();
    errno = 0;
    // A failed write leaves its bytes in the buffer: the flush tries them
    // again and reports why they do not go.
    const bool flushed = std::fflush(stdout) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(stdout) == 0;
    const int closeError = errno;
    if (!failedBefore && flushed && closed)
        return aCode;
    const int error = flushError != 0 ? flushError : closeError;
    Fail(QStringLiteral("standard output: %1")
             .arg(error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                             : QStringLiteral("the output could not be written")));
    return aCode == 0 ? 1 : aCode;
}

} // namespace maplewick::tool
