#include "model/ByteSource.h"

#include <algorithm>
#include <limits>

namespace maplewick {
namespace {
constexpr size_t kBufferSize = size_t{64} * 1024;
// Chunk size for devices that cannot tell their size: memory then grows with
// the data actually read, never with a length taken from the file.
constexpr qint64 kUnboundedChunk = 1 << 20;
} // namespace

TByteSource::TByteSource(QIODevice &aDevice)
    : fDevice(aDevice), fBuffer(kBufferSize),
      fDeviceLeft(aDevice.isSequential() ? -1 : std::max<qint64>(0, aDevice.size() - aDevice.pos())) {}

qint64 TByteSource::DeviceRead(char *aTarget, qint64 aCount) {
    const qint64 got = fDevice.read(aTarget, aCount);
    if (got > 0 && fDeviceLeft >= 0)
        fDeviceLeft = std::max<qint64>(0, fDeviceLeft - got);
    return got;
}

bool TByteSource::Fill() {
    const qint64 got = DeviceRead(fBuffer.data(), static_cast<qint64>(fBuffer.size()));
    fPos = 0;
    fEnd = got > 0 ? static_cast<size_t>(got) : 0;
    return fEnd > 0;
}

qint64 TByteSource::bound() const {
    if (fDeviceLeft < 0)
        return -1;
    return static_cast<qint64>(fEnd - fPos) + fDeviceLeft;
}

bool TByteSource::Fits(qint64 aCount) const {
    const qint64 limit = bound();
    return limit < 0 || aCount <= limit;
}

bool TByteSource::ReadAcross(char *aTarget, qint64 aCount) {
    char *target = aTarget;
    while (aCount > 0) {
        if (fPos == fEnd) {
            // Large reads bypass the buffer.
            if (aCount >= static_cast<qint64>(fBuffer.size())) {
                const qint64 got = DeviceRead(target, aCount);
                if (got <= 0)
                    return false;
                target += got;
                aCount -= got;
                continue;
            }
            if (!Fill())
                return false;
        }
        const size_t take = std::min(static_cast<size_t>(aCount), fEnd - fPos);
        std::memcpy(target, fBuffer.data() + fPos, take);
        fPos += take;
        target += take;
        aCount -= static_cast<qint64>(take);
    }
    return true;
}

bool TByteSource::ReadBool(bool &aValue) {
    unsigned char byte = 0;
    if (!Read(&byte, 1))
        return false;
    aValue = byte != 0;
    return true;
}

bool TByteSource::ReadLength(quint32 &aLength) {
    // Seven bits per byte, least significant group first, at most five bytes.
    aLength = 0;
    if (fEnd - fPos >= 5) {
        const auto *byte = reinterpret_cast<const unsigned char *>(fBuffer.data() + fPos);
        for (int shift = 0; shift < 35; shift += 7, ++byte) {
            aLength |= static_cast<quint32>(*byte & 0x7f) << shift;
            if ((*byte & 0x80) == 0) {
                fPos = static_cast<size_t>(reinterpret_cast<const char *>(byte + 1) - fBuffer.data());
                return true;
            }
        }
        return false;
    }
    for (int shift = 0; shift < 35; shift += 7) {
        unsigned char byte = 0;
        if (!Read(&byte, 1))
            return false;
        aLength |= static_cast<quint32>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool TByteSource::ReadString(QString &aText) {
    // The length is taken as a signed 32-bit number.
    quint32 length = 0;
    if (!ReadLength(length))
        return false;
    const auto count = static_cast<qint32>(length);
    if (count < 0 || !Fits(count))
        return false;
    const qint64 units = count / 2;
    if (fDeviceLeft < 0 && units > kUnboundedChunk) {
        QByteArray bytes;
        ReadUpTo(bytes, count);
        if (bytes.size() != count)
            return false;
        aText.resize(units);
        for (qint64 i = 0; i < units; ++i)
            aText[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
        return true;
    }
    char odd = 0;
    if (units == 0) {
        // No allocation: data() of a null string would make one. As below,
        // the target changes only once the whole string was read.
        if (count != 0 && !Read(&odd, 1))
            return false;
        aText = QString();
        return true;
    }
    // Exactly sized: resize() would reserve room to grow. Read into a local:
    // on a short read (possible only on a device that cannot tell its size)
    // the target keeps its value instead of uninitialised memory.
    QString text(units, Qt::Uninitialized);
    if (!Read(text.data(), units * 2))
        return false;
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (QChar &unit : text)
            unit = QChar(qFromLittleEndian(unit.unicode()));
    }
    if (count % 2 != 0 && !Read(&odd, 1))
        return false;
    aText = std::move(text);
    return true;
}

void TByteSource::ReadUpTo(QByteArray &aBytes, qint64 aCount) {
    aBytes.clear();
    const qint64 limit = bound();
    const qint64 step = limit < 0 ? kUnboundedChunk : std::min(aCount, limit);
    qint64 done = 0;
    while (done < aCount) {
        const qint64 chunk = std::min(step, aCount - done);
        if (chunk <= 0)
            break;
        aBytes.resize(done + chunk);
        qint64 got = 0;
        // Drain the buffer first, then read straight into the array.
        const qint64 buffered = std::min<qint64>(chunk, static_cast<qint64>(fEnd - fPos));
        std::memcpy(aBytes.data() + done, fBuffer.data() + fPos, buffered);
        fPos += buffered;
        got += buffered;
        while (got < chunk) {
            const qint64 n = DeviceRead(aBytes.data() + done + got, chunk - got);
            if (n <= 0)
                break;
            got += n;
        }
        done += got;
        if (got < chunk)
            break;
    }
    aBytes.resize(done);
}

} // namespace maplewick
