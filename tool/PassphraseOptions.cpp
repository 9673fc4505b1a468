#include "tool/PassphraseOptions.h"

#include "model/MWError.h"
#include "utils/NativeFileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace maplewick::tool {
namespace {

// The longest first line taken: far more than any passphrase, and a file
// such as /dev/zero can not fill the memory.
constexpr qsizetype kMaxLine = 1 << 20;

// The first line that aHandle gives, without its line end (LF or CR LF).
TPassphrase firstLine(int aHandle, const QString &aSource) {
    QByteArray line;
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(aHandle, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            WipeBytes(line.data(), static_cast<std::size_t>(line.size()));
            throw TError(QStringLiteral("%1: %2").arg(aSource, reason));
        }
        if (got == 0 || byte == '\n')
            break;
        if (line.size() == kMaxLine) {
            WipeBytes(line.data(), static_cast<std::size_t>(line.size()));
            throw TError(QStringLiteral("%1: the passphrase's line is longer than %2 bytes")
                             .arg(aSource)
                             .arg(kMaxLine));
        }
        line.append(byte);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    TPassphrase passphrase = TPassphrase::FromUtf8(line);
    WipeBytes(line.data(), static_cast<std::size_t>(line.size()));
    WipeBytes(&byte, 1);
    return passphrase;
}

TPassphrase fromFile(const QString &aFileName) {
    const int handle = ::open(NativeFileName(aFileName).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        throw TError(QStringLiteral("%1: %2").arg(aFileName, QString::fromLocal8Bit(std::strerror(errno))));
    try {
        TPassphrase passphrase = firstLine(handle, aFileName);
        ::close(handle);
        return passphrase;
    } catch (...) {
        ::close(handle);
        throw;
    }
}

TPassphrase fromDescriptor(const QString &aNumber, const QString &aOption) {
    bool ok = false;
    const int handle = aNumber.toInt(&ok);
    if (!ok || handle < 0)
        throw TError(QStringLiteral("%1 needs a file descriptor number, not '%2'").arg(aOption, aNumber));
    return firstLine(handle, QStringLiteral("file descriptor %1").arg(handle));
}

// The value after aOption, taken out of aArgs with it; none when the option
// is not there.
std::optional<QString> takeValue(QStringList &aArgs, const QString &aOption) {
    const qsizetype at = aArgs.indexOf(aOption);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= aArgs.size())
        throw TError(QStringLiteral("%1 needs a value").arg(aOption));
    const QString value = aArgs.at(at + 1);
    aArgs.remove(at, 2);
    if (aArgs.contains(aOption))
        throw TError(QStringLiteral("%1 is given twice").arg(aOption));
    return value;
}

std::optional<TPassphrase> takePassphrase(QStringList &aArgs, const QString &aFileOption,
                                          const QString &aDescriptorOption) {
    const std::optional<QString> file = takeValue(aArgs, aFileOption);
    const std::optional<QString> descriptor = takeValue(aArgs, aDescriptorOption);
    if (file && descriptor)
        throw TError(
            QStringLiteral("%1 and %2 can not be given together").arg(aFileOption, aDescriptorOption));
    if (file)
        return fromFile(*file);
    if (descriptor)
        return fromDescriptor(*descriptor, aDescriptorOption);
    return std::nullopt;
}

} // namespace

TPassphraseOptions TakePassphraseOptions(QStringList &aArgs) {
    TPassphraseOptions options;
    options.passphrase =
        takePassphrase(aArgs, QStringLiteral("--passphrase-file"), QStringLiteral("--passphrase-fd"));
    options.newPassphrase =
        takePassphrase(aArgs, QStringLiteral("--new-passphrase-file"), QStringLiteral("--new-passphrase-fd"));
    options.encrypt = aArgs.removeAll(QStringLiteral("--encrypt")) > 0;
    return options;
}

} // namespace maplewick::tool
