#pragma once

// A pull reader of JSON text for the load command: the caller walks the
// structure it expects and takes each value as the type it wants, so a
// diary is built straight from the text without a tree in between. It keeps
// the path to the value being read (fDB[12].fTasks[0].fFromTime), and every
// error names it. Strings keep every UTF-16 code unit their escapes give
// (lone surrogates included); numbers are read from their exact text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace maplewick::tool {

class TJsonReader {
public:
    // A UTF-8 byte-order mark at the start (some editors write one) is
    // skipped.
    explicit TJsonReader(QByteArrayView aText);

    // Objects: BeginObject(), then NextMember(key) until it returns false
    // (at the closing brace); the member's value is read in between.
    void BeginObject();
    bool NextMember(QString &aKey);
    // Arrays: BeginArray(), then NextItem() until it returns false.
    void BeginArray();
    bool NextItem();
    // The index of the array item being read.
    qsizetype ItemIndex() const;

    QString String();
    bool Boolean();
    // A number, or the strings "NaN", "Infinity" and "-Infinity".
    double Decimal();
    // An integer literal within the range of the type.
    qint64 Integer64();
    qint32 Integer32();
    // A string of base64 text, decoded.
    QByteArray Base64();
    void SkipValue();
    // Only white space may follow the value read.
    void End();

    // The path to the value being read ("fDB[12].fDate"), or "the JSON".
    QString Path() const;
    // Throws TError("<path>: <aWhat>"); aName, when given, is appended to the
    // path first ("fDB[12]" and "fDate" give "fDB[12].fDate").
    [[noreturn]] void Fail(const QString &aWhat, const QString &aName = {}) const;

private:
    enum class TKind { Object, Array, String, Number, True, False, Null, End };
    struct TLevel {
        bool object;
        QString key;       // object: the member being read
        qsizetype index;   // array: the item being read
        bool first = true; // nothing read in this level yet
    };

    TKind Peek();
    void Expect(TKind aKind, const char *aWhat);
    // Throws TError("line L, column C: <aWhat>").
    [[noreturn]] void SyntaxError(const QString &aWhat) const;
    void SkipSpace();
    QString RawString();
    QByteArrayView NumberText();
    // The literal true, false or null at the position.
    void Literal(const char *aWord);

    QByteArrayView fText;
    qsizetype fPos = 0;
    std::vector<TLevel> fLevels;
};

} // namespace maplewick::tool
