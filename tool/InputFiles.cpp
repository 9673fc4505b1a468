#include "tool/InputFiles.h"

#include "model/DiaryVersions.h"

#include <QtEndian>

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

bool LooksEncrypted(QFile &aFile) {
    // The four bytes a reader of plain diaries names an encrypted diary by:
    // a container cut short inside its magic is read as one, and damaged.
    const QByteArray start = aFile.peek(4);
    return start.size() == 4 && qFromLittleEndian<qint32>(start.constData()) == kEncryptedDiaryMark;
}

TInputRead ReadEncryptedInput(QFile &aFile, const QString &aFileName, const TPassphrase &aPassphrase,
                              TDiary &aDiary) {
    TInputRead read;
    TEncryptedRead encrypted = ReadEncryptedDiary(aFile, aPassphrase, aDiary);
    read.encrypted = true;
    read.complete = encrypted.Opened();
    // A damaged header leaves nothing to read; a damaged chunk the days
    // before it.
    read.unread = encrypted.status == TEncryptedReadStatus::kWrongPassphrase ||
                  encrypted.status == TEncryptedReadStatus::kNotEncrypted ||
                  (encrypted.status == TEncryptedReadStatus::kDamaged && !encrypted.key);
    if (!read.complete) {
        // The container's own messages name the file already; the others
        // are a reason like any reader's.
        read.reason = encrypted.status == TEncryptedReadStatus::kFailed ? encrypted.reason
                                                                        : encrypted.Message(aFileName);
        read.line = encrypted.status == TEncryptedReadStatus::kFailed
                        ? QStringLiteral("%1: %2").arg(aFileName, encrypted.reason)
                        : read.reason;
    }
    read.key = std::move(encrypted.key);
    return read;
}

} // namespace maplewick::tool
