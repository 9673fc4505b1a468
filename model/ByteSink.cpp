#include "model/ByteSink.h"

#include "model/MWError.h"

#include <cstring>

namespace maplewick {
namespace {
// Large enough that a save of a large diary is a few hundred write calls,
// not thousands: the file system's cost per call, not the bytes, made the
// save of the 36,500-day diary take twice a raw write's time with 64 KB.
constexpr size_t kBufferSize = size_t{1024} * 1024;
} // namespace

QString WriteFailureText(const QIODevice &aDevice) {
    QString reason = aDevice.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written");
    return reason;
}

TByteSink::TByteSink(QIODevice &aDevice) : fDevice(aDevice), fBuffer(kBufferSize) {}

void TByteSink::DeviceWrite(const char *aData, qint64 aCount) {
    while (aCount > 0) {
        const qint64 written = fDevice.write(aData, aCount);
        if (written <= 0)
            throw TFileError(WriteFailureText(fDevice));
        aData += written;
        aCount -= written;
    }
}

void TByteSink::Flush() {
    if (fUsed > 0) {
        const size_t used = fUsed;
        fUsed = 0;
        DeviceWrite(fBuffer.data(), static_cast<qint64>(used));
    }
}

void TByteSink::Write(const void *aData, qint64 aCount) {
    const auto *data = static_cast<const char *>(aData);
    if (fUsed + static_cast<size_t>(aCount) > fBuffer.size()) {
        Flush();
        if (static_cast<size_t>(aCount) >= fBuffer.size()) {
            DeviceWrite(data, aCount);
            return;
        }
    }
    std::memcpy(fBuffer.data() + fUsed, data, static_cast<size_t>(aCount));
    fUsed += static_cast<size_t>(aCount);
}

void TByteSink::WriteBool(bool aValue) {
    const unsigned char byte = aValue ? 1 : 0;
    Write(&byte, 1);
}

void TByteSink::WriteLength(qint64 aByteCount) {
    if (aByteCount < 0 || aByteCount > kMaxStringBytes)
        throw TFileError(QStringLiteral("A text of %1 bytes is too long to be stored (at most %2)")
                             .arg(aByteCount)
                             .arg(kMaxStringBytes));
    // Least significant group first.
    auto length = static_cast<quint32>(aByteCount);
    unsigned char prefix[5];
    int used = 0;
    do {
        unsigned char byte = length & 0x7f;
        length >>= 7;
        if (length != 0)
            byte |= 0x80;
        prefix[used++] = byte;
    } while (length != 0);
    Write(prefix, used);
}

void TByteSink::WriteString(const QString &aText) {
    WriteLength(static_cast<qint64>(aText.size()) * 2);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        Write(aText.constData(), static_cast<qint64>(aText.size()) * 2);
    } else {
        for (QChar unit : aText)
            WriteValue<quint16>(unit.unicode());
    }
}

} // namespace maplewick
