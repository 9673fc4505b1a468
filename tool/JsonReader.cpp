#include "tool/JsonReader.h"

#include "model/MWError.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <limits>

namespace maplewick::tool {
namespace {

bool isDigit(char aChar) {
    return aChar >= '0' && aChar <= '9';
}

int hexValue(char aChar) {
    if (isDigit(aChar))
        return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f')
        return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;
}

} // namespace

TJsonReader::TJsonReader(QByteArrayView aText)
    : fText(aText.startsWith("\xEF\xBB\xBF") ? aText.sliced(3) : aText) {}

QString TJsonReader::Path() const {
    QString text;
    for (const TLevel &level : fLevels) {
        if (level.first)
            break; // the level's first member or item is not reached yet
        if (level.object)
            text += (text.isEmpty() ? QString() : QStringLiteral(".")) + level.key;
        else
            text += u'[' + QString::number(level.index) + u']';
    }
    return text.isEmpty() ? QStringLiteral("the JSON") : text;
}

void TJsonReader::Fail(const QString &aWhat, const QString &aName) const {
    QString place = Path();
    if (!aName.isEmpty())
        place = place == QLatin1String("the JSON") ? aName : place + u'.' + aName;
    throw TError(place + QStringLiteral(": ") + aWhat);
}

void TJsonReader::SyntaxError(const QString &aWhat) const {
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < fPos && i < fText.size(); ++i) {
        if (fText[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    throw TError(QStringLiteral("line %1, column %2: %3").arg(line).arg(fPos - lineStart + 1).arg(aWhat));
}

void TJsonReader::SkipSpace() {
    while (fPos < fText.size()) {
        const char c = fText[fPos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++fPos;
    }
}

TJsonReader::TKind TJsonReader::Peek() {
    SkipSpace();
    if (fPos >= fText.size())
        return TKind::End;
    switch (fText[fPos]) {
    case '{':
        return TKind::Object;
    case '[':
        return TKind::Array;
    case '"':
        return TKind::String;
    case 't':
        return TKind::True;
    case 'f':
        return TKind::False;
    case 'n':
        return TKind::Null;
    default:
        if (fText[fPos] == '-' || isDigit(fText[fPos]))
            return TKind::Number;
        SyntaxError(QStringLiteral("unexpected character '%1'").arg(QChar::fromLatin1(fText[fPos])));
    }
}

void TJsonReader::Expect(TKind aKind, const char *aWhat) {
    const TKind kind = Peek();
    if (kind == TKind::End)
        SyntaxError(QStringLiteral("the text ends where a value should follow"));
    if (kind != aKind)
        Fail(QStringLiteral("expected ") + QString::fromLatin1(aWhat));
}

void TJsonReader::BeginObject() {
    Expect(TKind::Object, "an object");
    ++fPos;
    fLevels.push_back({true, {}, 0});
}

bool TJsonReader::NextMember(QString &aKey) {
    TLevel &level = fLevels.back();
    SkipSpace();
    if (fPos < fText.size() && fText[fPos] == '}') {
        ++fPos;
        fLevels.pop_back();
        return false;
    }
    if (!level.first) {
        if (fPos >= fText.size() || fText[fPos] != ',')
            SyntaxError(QStringLiteral("expected ',' or '}'"));
        ++fPos;
        SkipSpace();
    }
    if (fPos >= fText.size() || fText[fPos] != '"')
        SyntaxError(QStringLiteral("expected a member name in quotes"));
    aKey = RawString();
    SkipSpace();
    if (fPos >= fText.size() || fText[fPos] != ':')
        SyntaxError(QStringLiteral("expected ':'"));
    ++fPos;
    level.key = aKey;
    level.first = false;
    return true;
}

void TJsonReader::BeginArray() {
    Expect(TKind::Array, "an array");
    ++fPos;
    fLevels.push_back({false, {}, -1});
}

bool TJsonReader::NextItem() {
    TLevel &level = fLevels.back();
    SkipSpace();
    if (fPos < fText.size() && fText[fPos] == ']') {
        ++fPos;
        fLevels.pop_back();
        return false;
    }
    if (!level.first) {
        if (fPos >= fText.size() || fText[fPos] != ',')
            SyntaxError(QStringLiteral("expected ',' or ']'"));
        ++fPos;
    }
    ++level.index;
    level.first = false;
    return true;
}

qsizetype TJsonReader::ItemIndex() const {
    return fLevels.back().index;
}

QString TJsonReader::RawString() {
    ++fPos; // the opening quote
    QString text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype runStart = fPos;
    const auto flushRun = [&] {
        if (fPos > runStart) {
            text += utf8(fText.sliced(runStart, fPos - runStart));
            if (utf8.hasError())
                SyntaxError(QStringLiteral("a string that is not UTF-8"));
        }
    };
    while (true) {
        if (fPos >= fText.size())
            SyntaxError(QStringLiteral("a string that does not end"));
        const char c = fText[fPos];
        if (c == '"') {
            flushRun();
            ++fPos;
            return text;
        }
        if (uchar(c) < 0x20)
            SyntaxError(QStringLiteral("a control character in a string"));
        if (c != '\\') {
            ++fPos;
            continue;
        }
        flushRun();
        if (fPos + 1 >= fText.size())
            SyntaxError(QStringLiteral("a string that does not end"));
        const char escaped = fText[fPos + 1];
        fPos += 2;
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            text += QChar::fromLatin1(escaped);
            break;
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            // One UTF-16 code unit as given: a pair of escapes makes a pair.
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = fPos + i < fText.size() ? hexValue(fText[fPos + i]) : -1;
                if (digit < 0)
                    SyntaxError(QStringLiteral("\\u without four hex digits"));
                code = code * 16 + digit;
            }
            fPos += 4;
            text += QChar(char16_t(code));
            break;
        }
        default:
            fPos -= 2;
            SyntaxError(QStringLiteral("an unknown escape in a string"));
        }
        runStart = fPos;
    }
}

QString TJsonReader::String() {
    Expect(TKind::String, "a string");
    return RawString();
}

void TJsonReader::Literal(const char *aWord) {
    const QByteArrayView word(aWord);
    if (fText.sliced(fPos).startsWith(word)) {
        fPos += word.size();
        return;
    }
    SyntaxError(QStringLiteral("unexpected character '%1'").arg(QChar::fromLatin1(fText[fPos])));
}

bool TJsonReader::Boolean() {
    const TKind kind = Peek();
    if (kind == TKind::True || kind == TKind::False) {
        Literal(kind == TKind::True ? "true" : "false");
        return kind == TKind::True;
    }
    Expect(TKind::True, "true or false");
    return false;
}

QByteArrayView TJsonReader::NumberText() {
    const qsizetype start = fPos;
    const auto digits = [&] {
        const qsizetype first = fPos;
        while (fPos < fText.size() && isDigit(fText[fPos]))
            ++fPos;
        return fPos > first;
    };
    if (fText[fPos] == '-')
        ++fPos;
    if (fPos < fText.size() && fText[fPos] == '0')
        ++fPos;
    else if (!digits())
        SyntaxError(QStringLiteral("a number without digits"));
    if (fPos < fText.size() && fText[fPos] == '.') {
        ++fPos;
        if (!digits())
            SyntaxError(QStringLiteral("a number without digits after its point"));
    }
    if (fPos < fText.size() && (fText[fPos] == 'e' || fText[fPos] == 'E')) {
        ++fPos;
        if (fPos < fText.size() && (fText[fPos] == '+' || fText[fPos] == '-'))
            ++fPos;
        if (!digits())
            SyntaxError(QStringLiteral("a number without digits in its exponent"));
    }
    return fText.sliced(start, fPos - start);
}

double TJsonReader::Decimal() {
    if (Peek() == TKind::String) {
        const qsizetype start = fPos;
        const QString text = RawString();
        if (text == QLatin1String("NaN"))
            return std::numeric_limits<double>::quiet_NaN();
        if (text == QLatin1String("Infinity"))
            return std::numeric_limits<double>::infinity();
        if (text == QLatin1String("-Infinity"))
            return -std::numeric_limits<double>::infinity();
        fPos = start;
        Fail(QStringLiteral("expected a number"));
    }
    Expect(TKind::Number, "a number");
    const QByteArrayView text = NumberText();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        Fail(QStringLiteral("a number out of range"));
    return value;
}

qint64 TJsonReader::Integer64() {
    Expect(TKind::Number, "a 64-bit integer");
    const QByteArrayView text = NumberText();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Fail(QStringLiteral("expected a 64-bit integer"));
    return value;
}

qint32 TJsonReader::Integer32() {
    Expect(TKind::Number, "a 32-bit integer");
    const QByteArrayView text = NumberText();
    qint32 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Fail(QStringLiteral("expected a 32-bit integer"));
    return value;
}

QByteArray TJsonReader::Base64() {
    Expect(TKind::String, "base64 text");
    const QString text = RawString();
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 0x80;
    if (!decoded || !latin1)
        Fail(QStringLiteral("not valid base64"));
    return *decoded;
}

void TJsonReader::SkipValue() {
    switch (Peek()) {
    case TKind::Object: {
        BeginObject();
        QString key;
        while (NextMember(key))
            SkipValue();
        break;
    }
    case TKind::Array:
        BeginArray();
        while (NextItem())
            SkipValue();
        break;
    case TKind::String:
        RawString();
        break;
    case TKind::Number:
        NumberText();
        break;
    case TKind::True:
        Literal("true");
        break;
    case TKind::False:
        Literal("false");
        break;
    case TKind::Null:
        Literal("null");
        break;
    case TKind::End:
        SyntaxError(QStringLiteral("the text ends where a value should follow"));
    }
}

void TJsonReader::End() {
    if (Peek() != TKind::End)
        SyntaxError(QStringLiteral("more text after the JSON value"));
}

} // namespace maplewick::tool
