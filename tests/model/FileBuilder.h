#pragma once

// Builds diary file bytes field by field, independently of the writer, so
// the reader and writer are checked against the layout itself.

#include <QByteArray>
#include <QString>
#include <QtEndian>

class FileBuilder {
public:
    FileBuilder &i32(qint32 v) { return raw(v); }
    FileBuilder &i64(qint64 v) { return raw(v); }
    FileBuilder &f64(double v) { return raw(v); }
    FileBuilder &boolean(bool v) {
        bytes.append(char(v ? 1 : 0));
        return *this;
    }
    FileBuilder &str(const QString &s) {
        varint(quint32(s.size()) * 2);
        for (QChar c : s)
            raw(quint16(c.unicode()));
        return *this;
    }
    FileBuilder &varint(quint32 n) {
        do {
            char b = char(n & 0x7f);
            n >>= 7;
            if (n)
                b = char(b | 0x80);
            bytes.append(b);
        } while (n);
        return *this;
    }
    FileBuilder &append(const QByteArray &b) {
        bytes.append(b);
        return *this;
    }

    QByteArray bytes;

private:
    template <class T> FileBuilder &raw(T v) {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        bytes.append(b, sizeof(T));
        return *this;
    }
};
