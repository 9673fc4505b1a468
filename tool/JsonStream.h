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

    void Key(const char *aName);
    void Value(const QString &aText);
    void Value(double aNumber);
    void Value(qint64 aNumber);
    void Value(qint32 aNumber) { Value(static_cast<qint64>(aNumber)); }
    void Value(bool aFlag);
    void Value(const QByteArray &aBytes);
    void Open(char aBracket);
    void Close(char aBracket);
    void Raw(const char *aText, size_t aCount);

    // Hands what is buffered to the stream; false once any write failed.
    bool Flush();
    bool Good() const { return fGood; }

private:
    void Separator();
    // Room for aCount more bytes in the buffer, flushing it first when needed.
    char *Room(size_t aCount);

    std::FILE *fOut;
    std::vector<char> fBuffer;
    size_t fUsed = 0;
    bool fGood = true;
    bool fFirst = true;
    bool fAfterKey = false;
};

} // namespace maplewick::tool
