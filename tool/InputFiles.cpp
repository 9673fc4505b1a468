#include "tool/InputFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick::tool {

bool OpenInputFile(QFile &aFile, const QString &aFileName, QString *aError) {
    if (IsQtFileName(aFileName)) {
        aFile.setFileName(aFileName);
        if (aFile.open(QIODevice::ReadOnly))
            return true;
        *aError = aFile.errorString();
        return false;
    }
    const int handle = ::open(NativeFileName(aFileName).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        *aError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(handle);
        *aError = QStringLiteral("file to open is a directory"); // as QFile says it
        return false;
    }
    if (!aFile.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        *aError = aFile.errorString();
        return false;
    }
    return true;
}

bool InputFileExists(const QString &aFileName) {
    struct stat info {};
    return ::stat(NativeFileName(aFileName).constData(), &info) == 0;
}

} // namespace maplewick::tool
