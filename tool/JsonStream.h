#pragma once

// JSON written straight into a buffered stream: members keep the order they
// are written in, strings are escaped as Qt's JSON writer escapes them,
// numbers have 17 significant digits (-0 keeps its sign; non-finite ones
// become the strings "NaN", "Infinity" and "-Infinity"), byte arrays become
// base64 strings.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

namespace maplewick::tool {

class TJsonStream {
public:
    explicit TJsonStream(std::FILE *aOut);

    void key(const char *aName);
    void value(const QString &aText);
    void value(double aNumber);
    void value(qint64 aNumber);
    void value(qint32 aNumber) { value(static_cast<qint64>(aNumber)); }
    void value(bool aFlag);
    void value(const QByteArray &aBytes);
    void open(char aBracket);
    void close(char aBracket);
    void raw(const char *aText, size_t aCount);

    // Hands what is buffered to the stream; false once any write failed.
    bool flush();
    bool good() const { return fGood; }

private:
    void separator();
    // Room for aCount more bytes in the buffer, flushing it first when needed.
    char *room(size_t aCount);

    std::FILE *fOut;
    std::vector<char> fBuffer;
    size_t fUsed = 0;
    bool fGood = true;
    bool fFirst = true;
    bool fAfterKey = false;
};

} // namespace maplewick::tool
