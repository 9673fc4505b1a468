#include "utils/mwNumberTexts.h"

#include "model/DateTimeConv.h"
#include "model/MWError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace maplewick {

namespace {

constexpr int kSignificantDigits = 15;
// Below 1E-4, or from 1E15 on (16 digits before the separator), values are shown with an exponent.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = kSignificantDigits - 1;

bool isAsciiDigit(QChar aChar) {
    return aChar >= u'0' && aChar <= u'9';
}

[[noreturn]] void throwNotAFloat(const QString &aText) {
    throw TConvertError(u'\'' + aText + QStringLiteral("' ist kein gültiger Gleitkommawert"));
}

[[noreturn]] void throwNotAnInteger(const QString &aText) {
    throw TConvertError(u'\'' + aText + QStringLiteral("' ist kein gültiger Integerwert"));
}

// The value rounded to 15 significant digits: the digits without trailing zeros and the
// decimal exponent of the first one. std::to_chars is used because it ignores the C locale.
struct TDecimalDigits {
    std::string digits;
    int exponent = 0;
};

TDecimalDigits roundedDigits(double aMagnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aMagnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer, result.ptr); // d.dddddddddddddde[+-]xx
    const auto e = text.find('e');
    TDecimalDigits decimal;
    decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    decimal.exponent = std::stoi(text.substr(e + 1));
    return decimal;
}

} // namespace

QString FloatToStr(double aValue) {
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    if (std::isinf(aValue))
        return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (aValue == 0.0)
        return QStringLiteral("0");

    const TDecimalDigits decimal = roundedDigits(std::fabs(aValue));
    const QString separator = QLocale().decimalPoint();
    const QString digits = QString::fromLatin1(decimal.digits);
    const auto digitCount = static_cast<int>(digits.size());

    QString text = aValue < 0 ? QStringLiteral("-") : QString();
    if (decimal.exponent < kSmallestPlainExponent || decimal.exponent > kLargestPlainExponent) {
        text += digits.front();
        if (digitCount > 1)
            text += separator + digits.mid(1);
        text += u'E' + QString::number(decimal.exponent);
    } else if (decimal.exponent < 0) {
        text += u'0' + separator + QString(-decimal.exponent - 1, u'0') + digits;
    } else {
        const int integerDigits = decimal.exponent + 1;
        text += digits.left(integerDigits);
        if (digitCount > integerDigits)
            text += separator + digits.mid(integerDigits);
        else
            text += QString(integerDigits - digitCount, u'0');
    }
    return text;
}

QString IntToStr(qint64 aValue) {
    return QString::number(aValue);
}

double StrToFloat(const QString &aText) {
    // Accepted: [sign] digits with at most one locale separator (at least one digit) [E|e [sign] digits].
    // The text is checked here and rewritten with a point, so the conversion itself
    // depends on no locale.
    const QString separator = QLocale().decimalPoint();
    std::string plain;
    plain.reserve(static_cast<size_t>(aText.size()));
    qsizetype pos = 0;
    const qsizetype size = aText.size();

    if (pos < size && (aText[pos] == u'+' || aText[pos] == u'-')) {
        if (aText[pos] == u'-')
            plain += '-';
        ++pos;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    while (pos < size) {
        if (isAsciiDigit(aText[pos])) {
            plain += static_cast<char>(aText[pos].unicode());
            ++mantissaDigits;
            ++pos;
        } else if (!separatorSeen && !separator.isEmpty() &&
                   QStringView(aText).sliced(pos).startsWith(separator)) {
            plain += '.';
            separatorSeen = true;
            pos += separator.size();
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        throwNotAFloat(aText);

    if (pos < size && (aText[pos] == u'E' || aText[pos] == u'e')) {
        plain += 'e';
        ++pos;
        if (pos < size && (aText[pos] == u'+' || aText[pos] == u'-'))
            plain += static_cast<char>(aText[pos++].unicode());
        int exponentDigits = 0;
        while (pos < size && isAsciiDigit(aText[pos])) {
            plain += static_cast<char>(aText[pos++].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            throwNotAFloat(aText);
    }
    if (pos != size)
        throwNotAFloat(aText);

    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        throwNotAFloat(aText);
    return value;
}

qint32 StrToInt(const QString &aText) {
    qsizetype pos = 0;
    const bool negative = !aText.isEmpty() && aText.front() == u'-';
    if (!aText.isEmpty() && (negative || aText.front() == u'+'))
        ++pos;
    if (pos == aText.size())
        throwNotAnInteger(aText);

    // Accumulated as a magnitude; stops as soon as it leaves the 32-bit range.
    const qint64 limit =
        negative ? -qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint32>::max();
    qint64 magnitude = 0;
    for (; pos < aText.size(); ++pos) {
        if (!isAsciiDigit(aText[pos]))
            throwNotAnInteger(aText);
        magnitude = magnitude * 10 + (aText[pos].unicode() - u'0');
        if (magnitude > limit)
            throwNotAnInteger(aText);
    }
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

QString LongTimeFormat() {
    // Remove the time-zone field (an unquoted run of 't') with the blanks, brackets or
    // comma that only belong to it: "HH:mm:ss t", "H:mm:ss (t)", "t HH:mm:ss", "h:mm:ss AP, t".
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || format[i] != u't')
            continue;
        qsizetype begin = i;
        qsizetype end = i;
        while (end < format.size() && format[end] == u't')
            ++end;
        while (begin > 0 && (format[begin - 1].isSpace() || QStringView(u"([{,").contains(format[begin - 1])))
            --begin;
        while (end < format.size() && QStringView(u")]}").contains(format[end]))
            ++end;
        if (begin == 0)
            while (end < format.size() && format[end].isSpace())
                ++end;
        format.remove(begin, end - begin);
        i = begin - 1;
    }
    return format;
}

QString TimeToStr(TDateTime aTime) {
    return QLocale().toString(ToQTime(aTime), LongTimeFormat());
}

QString EntryTimeText(TDateTime aTime) {
    const QTime time = ToQTime(aTime);
    return QLocale().toString(time, time.second() == 0 ? ShortTimeFormat() : LongTimeFormat());
}

QString ShortTimeFormat() {
    // Remove the seconds (an unquoted run of 's') with the separator before them: "HH:mm:ss", "H.mm.ss".
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'')
            quoted = !quoted;
        if (quoted || format[i] != u's')
            continue;
        qsizetype begin = i;
        qsizetype end = i;
        while (end < format.size() && format[end] == u's')
            ++end;
        if (begin > 0 && QStringView(u":.").contains(format[begin - 1]))
            --begin;
        format.remove(begin, end - begin);
        i = begin - 1;
    }
    return format;
}

} // namespace maplewick
