#pragma once

// Builds diary file bytes field by field, independently of the writer, so
// the reader and writer are checked against the layout itself.

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace maplewick::test {

class TFileBuilder {
public:
    TFileBuilder &I32(qint32 aValue) { return Raw(aValue); }
    TFileBuilder &I64(qint64 aValue) { return Raw(aValue); }
    TFileBuilder &F64(double aValue) { return Raw(aValue); }
    TFileBuilder &Boolean(bool aValue) {
        fBytes.append(char(aValue ? 1 : 0));
        return *this;
    }
    // A varint byte-length prefix, then the UTF-16LE text.
    TFileBuilder &Str(const QString &aText) {
        Varint(quint32(aText.size()) * 2);
        for (QChar c : aText)
            Raw(quint16(c.unicode()));
        return *this;
    }
    TFileBuilder &Varint(quint32 aValue) {
        do {
            char byte = char(aValue & 0x7f);
            aValue >>= 7;
            if (aValue)
                byte = char(byte | 0x80);
            fBytes.append(byte);
        } while (aValue);
        return *this;
    }
    TFileBuilder &Append(const QByteArray &aBytes) {
        fBytes.append(aBytes);
        return *this;
    }

    QByteArray fBytes;

private:
    template <class T> TFileBuilder &Raw(T aValue) {
        char bytes[sizeof(T)];
        qToLittleEndian(aValue, bytes);
        fBytes.append(bytes, sizeof(T));
        return *this;
    }
};

} // namespace maplewick::test
