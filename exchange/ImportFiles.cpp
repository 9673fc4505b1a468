#include "exchange/ImportFiles.h"

#include "utils/NativeFileNames.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick {
namespace {

[[noreturn]] void refuse(const QString &aShownName, const QString &aWhy) {
    throw TImportError(QStringLiteral("%1: %2").arg(aShownName, aWhy));
}

QString tooLarge(qint64 aMaxBytes) {
    return QStringLiteral("the file is larger than the %1 an import reads").arg(ImportSizeText(aMaxBytes));
}

} // namespace

QString ImportSizeText(qint64 aBytes) {
    return QStringLiteral("%1 MB").arg(aBytes / (qint64{1024} * 1024));
}

QByteArray ReadImportFile(const QString &aPath, const QString &aShownName, qint64 aMaxBytes) {
    const QByteArray name = NativeFileName(aPath);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        refuse(aShownName, qt_error_string(errno));
    if (S_ISDIR(info.st_mode))
        refuse(aShownName, QStringLiteral("a folder, not a file"));
    if (!S_ISREG(info.st_mode))
        refuse(aShownName, QStringLiteral("not a regular file"));
    if (info.st_size > aMaxBytes)
        refuse(aShownName, tooLarge(aMaxBytes));
    // O_NONBLOCK: a pipe swapped in after the check does not make the open wait.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        refuse(aShownName, qt_error_string(errno));
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        refuse(aShownName, QStringLiteral("not a regular file"));
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        refuse(aShownName, file.errorString());
    }
    // One byte more than allowed tells a file that grew since the check.
    QByteArray bytes = file.read(aMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        refuse(aShownName, file.errorString());
    if (bytes.size() > aMaxBytes)
        refuse(aShownName, tooLarge(aMaxBytes));
    return bytes;
}

QString OffsetPlaceText(const QString &aShownName, const QByteArray &aText, qint64 aOffset) {
    const QByteArrayView before = QByteArrayView(aText).first(std::clamp<qint64>(aOffset, 0, aText.size()));
    const qint64 line = before.count('\n') + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qint64 column = QString::fromUtf8(before.sliced(lineStart)).size() + 1;
    return QStringLiteral("%1, line %2, column %3").arg(aShownName).arg(line).arg(column);
}

} // namespace maplewick
