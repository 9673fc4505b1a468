#include "tool/JsonStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace maplewick::tool {
namespace {

// Large enough that a write call per buffer costs nothing next to filling it.
constexpr size_t kBufferSize = 1 << 20;
// The most one UTF-16 code unit can take once escaped ("\u001f", "\ud800").
constexpr size_t kMaxEscapedUnit = 6;
// Integral values below this print as their digits under %.17g, and exactly.
constexpr double kPlainIntegerLimit = 1e15;

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Writes one UTF-16 string's JSON form (without the quotes) at aOut; returns
// the end. Control characters, '"' and '\' are escaped, everything else is
// UTF-8; a surrogate that is not half of a pair is written as \uXXXX.
char *escape(const char16_t *aUnit, const char16_t *aEnd, char *aOut) {
    while (aUnit != aEnd) {
        const char16_t u = *aUnit++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *aOut++ = static_cast<char>(u);
                continue;
            }
            *aOut++ = '\\';
            switch (u) {
            case '"':
                *aOut++ = '"';
                break;
            case '\\':
                *aOut++ = '\\';
                break;
            case '\b':
                *aOut++ = 'b';
                break;
            case '\f':
                *aOut++ = 'f';
                break;
            case '\n':
                *aOut++ = 'n';
                break;
            case '\r':
                *aOut++ = 'r';
                break;
            case '\t':
                *aOut++ = 't';
                break;
            default:
                *aOut++ = 'u';
                *aOut++ = '0';
                *aOut++ = '0';
                *aOut++ = kHexDigits[u >> 4];
                *aOut++ = kHexDigits[u & 0xf];
            }
        } else if (u < 0x800) {
            *aOut++ = static_cast<char>(0xc0 | (u >> 6));
            *aOut++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xd800 || u > 0xdfff) {
            *aOut++ = static_cast<char>(0xe0 | (u >> 12));
            *aOut++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
            *aOut++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xdc00 && aUnit != aEnd && *aUnit >= 0xdc00 && *aUnit <= 0xdfff) {
            const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*aUnit++) - 0xdc00);
            *aOut++ = static_cast<char>(0xf0 | (c >> 18));
            *aOut++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            *aOut++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *aOut++ = static_cast<char>(0x80 | (c & 0x3f));
        } else {
            *aOut++ = '\\';
            *aOut++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                *aOut++ = kHexDigits[(u >> shift) & 0xf];
        }
    }
    return aOut;
}

// Base64 of aCount bytes, a multiple of 3 unless it is the end of the data.
char *base64(const unsigned char *aIn, size_t aCount, char *aOut) {
    for (; aCount >= 3; aCount -= 3, aIn += 3) {
        const quint32 group = (quint32(aIn[0]) << 16) | (quint32(aIn[1]) << 8) | aIn[2];
        *aOut++ = kBase64Digits[group >> 18];
        *aOut++ = kBase64Digits[(group >> 12) & 0x3f];
        *aOut++ = kBase64Digits[(group >> 6) & 0x3f];
        *aOut++ = kBase64Digits[group & 0x3f];
    }
    if (aCount > 0) {
        const quint32 group = (quint32(aIn[0]) << 16) | (aCount > 1 ? quint32(aIn[1]) << 8 : 0);
        *aOut++ = kBase64Digits[group >> 18];
        *aOut++ = kBase64Digits[(group >> 12) & 0x3f];
        *aOut++ = aCount > 1 ? kBase64Digits[(group >> 6) & 0x3f] : '=';
        *aOut++ = '=';
    }
    return aOut;
}

} // namespace

TJsonStream::TJsonStream(std::FILE *aOut) : fOut(aOut), fBuffer(kBufferSize) {}

bool TJsonStream::Flush() {
    if (fGood && fUsed > 0 && std::fwrite(fBuffer.data(), 1, fUsed, fOut) != fUsed)
        fGood = false;
    fUsed = 0;
    return fGood;
}

char *TJsonStream::Room(size_t aCount) {
    if (fBuffer.size() - fUsed < aCount)
        Flush();
    return fBuffer.data() + fUsed;
}

void TJsonStream::Raw(const char *aText, size_t aCount) {
    while (aCount > 0) {
        const size_t take = std::min(aCount, fBuffer.size());
        std::memcpy(Room(take), aText, take);
        fUsed += take;
        aText += take;
        aCount -= take;
    }
}

void TJsonStream::Separator() {
    if (fAfterKey) {
        fAfterKey = false;
        return;
    }
    if (!fFirst)
        Raw(",", 1);
    fFirst = false;
}

void TJsonStream::Key(const char *aName) {
    Separator();
    Raw("\"", 1);
    Raw(aName, std::strlen(aName));
    Raw("\":", 2);
    fAfterKey = true; // the value follows without a comma
}

void TJsonStream::Value(const QString &aText) {
    Separator();
    Raw("\"", 1);
    const auto *unit = reinterpret_cast<const char16_t *>(aText.constData());
    const char16_t *const end = unit + aText.size();
    // In slices that fit the buffer once escaped; a slice never ends between
    // the halves of a surrogate pair.
    constexpr size_t kSlice = kBufferSize / kMaxEscapedUnit - 1;
    while (unit != end) {
        const char16_t *sliceEnd = unit + std::min<size_t>(kSlice, static_cast<size_t>(end - unit));
        if (sliceEnd != end && *(sliceEnd - 1) >= 0xd800 && *(sliceEnd - 1) < 0xdc00)
            ++sliceEnd;
        char *out = Room(static_cast<size_t>(sliceEnd - unit) * kMaxEscapedUnit);
        fUsed += static_cast<size_t>(escape(unit, sliceEnd, out) - out);
        unit = sliceEnd;
    }
    Raw("\"", 1);
}

void TJsonStream::Value(double aNumber) {
    Separator();
    if (std::isnan(aNumber)) {
        Raw("\"NaN\"", 5);
    } else if (std::isinf(aNumber)) {
        if (aNumber > 0)
            Raw("\"Infinity\"", 10);
        else
            Raw("\"-Infinity\"", 11);
    } else if (aNumber == 0 && std::signbit(aNumber)) {
        Raw("-0", 2); // number() drops the sign, and load must give the same bits back
    } else if (aNumber == std::trunc(aNumber) && std::fabs(aNumber) < kPlainIntegerLimit) {
        // Most readings are whole numbers or 0: digits, no float formatting.
        char *out = Room(24);
        fUsed += static_cast<size_t>(std::to_chars(out, out + 24, static_cast<qint64>(aNumber)).ptr - out);
    } else {
        const QByteArray text = QByteArray::number(aNumber, 'g', 17);
        Raw(text.constData(), static_cast<size_t>(text.size()));
    }
}

void TJsonStream::Value(qint64 aNumber) {
    Separator();
    char *out = Room(24);
    fUsed += static_cast<size_t>(std::to_chars(out, out + 24, aNumber).ptr - out);
}

void TJsonStream::Value(bool aFlag) {
    Separator();
    if (aFlag)
        Raw("true", 4);
    else
        Raw("false", 5);
}

void TJsonStream::Value(const QByteArray &aBytes) {
    Separator();
    Raw("\"", 1);
    const auto *in = reinterpret_cast<const unsigned char *>(aBytes.constData());
    size_t left = static_cast<size_t>(aBytes.size());
    // Whole groups of three bytes per slice, so the slices' texts join up.
    constexpr size_t kSlice = kBufferSize / 4 * 3;
    while (left > 0) {
        const size_t take = std::min(left, kSlice);
        char *out = Room((take + 2) / 3 * 4);
        fUsed += static_cast<size_t>(base64(in, take, out) - out);
        in += take;
        left -= take;
    }
    Raw("\"", 1);
}

void TJsonStream::Open(char aBracket) {
    Separator();
    Raw(&aBracket, 1);
    fFirst = true;
}

void TJsonStream::Close(char aBracket) {
    Raw(&aBracket, 1);
    fFirst = false;
}

} // namespace maplewick::tool
