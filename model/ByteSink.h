#pragma once

// A buffered little-endian writer over a QIODevice. Every device write is
// checked; a failure throws TFileError with the device's error text.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <vector>

namespace maplewick {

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
    void WriteString(const QString &aText);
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
