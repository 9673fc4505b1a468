#pragma once

// A buffered little-endian reader over a QIODevice that knows how many bytes
// can still come. Every length read from the file is checked against that
// bound before anything is allocated, so a corrupt count fails at once.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace maplewick {

class TByteSource {
public:
    explicit TByteSource(QIODevice &aDevice);

    // Exactly aCount bytes, or false.
    bool Read(void *aTarget, qint64 aCount) {
        if (aCount <= static_cast<qint64>(fEnd - fPos)) {
            std::memcpy(aTarget, fBuffer.data() + fPos, static_cast<size_t>(aCount));
            fPos += static_cast<size_t>(aCount);
            return true;
        }
        return ReadAcross(static_cast<char *>(aTarget), aCount);
    }

    template <class T> bool ReadValue(T &aValue) {
        // Straight from the buffer: the usual case, worth no call.
        if (fEnd - fPos >= sizeof(T)) {
            aValue = qFromLittleEndian<T>(fBuffer.data() + fPos);
            fPos += sizeof(T);
            return true;
        }
        unsigned char bytes[sizeof(T)];
        if (!ReadAcross(reinterpret_cast<char *>(bytes), sizeof(T)))
            return false;
        aValue = qFromLittleEndian<T>(bytes);
        return true;
    }

    bool ReadBool(bool &aValue);
    // A varint byte-length prefix, then UTF-16LE text; an odd last byte is
    // dropped.
    bool ReadString(QString &aText);
    // Up to aCount bytes: fewer only when the data ends first.
    void ReadUpTo(QByteArray &aBytes, qint64 aCount);

    // The most bytes that can still be read; -1 when the device cannot tell.
    qint64 bound() const;

private:
    // Read() for what the buffer does not hold: drains it, then refills it
    // or reads large counts straight into the target.
    bool ReadAcross(char *aTarget, qint64 aCount);
    bool ReadLength(quint32 &aLength);
    bool Fill();
    bool Fits(qint64 aCount) const;
    qint64 DeviceRead(char *aTarget, qint64 aCount);

    QIODevice &fDevice;
    std::vector<char> fBuffer;
    size_t fPos = 0;
    size_t fEnd = 0;
    // Bytes still unread in the device, taken once at the start (asking the
    // device for its size costs a system call); -1 for sequential devices.
    qint64 fDeviceLeft;
};

} // namespace maplewick
