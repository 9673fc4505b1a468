#pragma once

// A buffered little-endian writer over a QIODevice. Every device write is
// checked; a failure throws TFileError with the device's error text.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <limits>
#include <vector>

namespace maplewick {

// A String's length prefix is read back as a signed 32-bit byte count, so
// that is the most a String may hold: 1,073,741,823 UTF-16 code units.
constexpr qint64 kMaxStringBytes = std::numeric_limits<qint32>::max();
constexpr qsizetype kMaxTextUnits = kMaxStringBytes / 2;

class TByteSink {
public:
    explicit TByteSink(QIODevice &aDevice);

    void Write(const void *aData, qint64 aCount);
    template <class T> void WriteValue(T aValue) {
        unsigned char bytes[sizeof(T)];
        qToLittleEndian(aValue, bytes);
        Write(bytes, sizeof(T));
    }
    void WriteBool(bool aValue);
    // Throws TFileError, before writing anything, for a text longer than
    // kMaxTextUnits.
    void WriteString(const QString &aText);
    // A String's length prefix for aByteCount bytes: a base-128 varint.
    // Throws TFileError for a count the reader would not take back.
    void WriteLength(qint64 aByteCount);
    // Hands what is buffered to the device; call once at the end.
    void Flush();

private:
    void DeviceWrite(const char *aData, qint64 aCount);

    QIODevice &fDevice;
    std::vector<char> fBuffer;
    size_t fUsed = 0;
};

// The text a failed write of aDevice is reported with: the device's error
// text, or a plain one when the device gives none (Qt reports a short write
// as "Unknown error").
QString WriteFailureText(const QIODevice &aDevice);

} // namespace maplewick
