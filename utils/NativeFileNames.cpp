#include "utils/NativeFileNames.h"

#include <QChar>
#include <QFile>

namespace maplewick {
namespace {

constexpr char16_t kFirstKept = 0xDC80;
constexpr char16_t kLastKept = 0xDCFF;

// A byte kept by FileNameFromNative: a low surrogate of the kept range that
// is not the second half of a pair.
bool isKeptByte(QStringView aName, qsizetype aAt) {
    const char16_t c = aName[aAt].unicode();
    return c >= kFirstKept && c <= kLastKept && !(aAt > 0 && aName[aAt - 1].isHighSurrogate());
}

// The length of the UTF-8 sequence that aLead starts, or 0 when no sequence
// starts with it.
qsizetype sequenceLength(uchar aLead) {
    if (aLead >= 0xF0)
        return aLead <= 0xF4 ? 4 : 0;
    if (aLead >= 0xE0)
        return 3;
    if (aLead >= 0xC2)
        return 2;
    return 0;
}

} // namespace

QString FileNameFromNative(QByteArrayView aBytes) {
    const QByteArray bytes = aBytes.toByteArray();
    if (QString name = QFile::decodeName(bytes); QFile::encodeName(name) == bytes)
        return name; // valid UTF-8, as nearly every name is
    QString name;
    qsizetype at = 0;
    while (at < aBytes.size()) {
        const auto byte = uchar(aBytes[at]);
        if (byte < 0x80) {
            name += QLatin1Char(char(byte));
            ++at;
            continue;
        }
        // A sequence is taken when it decodes and encodes back to itself:
        // no overlong form, no surrogate, nothing beyond U+10FFFF.
        const qsizetype length = sequenceLength(byte);
        if (length > 0 && at + length <= aBytes.size()) {
            const QByteArrayView sequence = aBytes.sliced(at, length);
            const QString decoded = QString::fromUtf8(sequence);
            if (decoded.toUtf8() == sequence) {
                name += decoded;
                at += length;
                continue;
            }
        }
        name += QChar(char16_t(0xDC00 + byte));
        ++at;
    }
    return name;
}

QByteArray NativeFileName(QStringView aName) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < aName.size(); ++at) {
        if (!isKeptByte(aName, at))
            continue;
        bytes += QFile::encodeName(aName.sliced(runStart, at - runStart).toString());
        bytes += char(aName[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    return bytes + QFile::encodeName(aName.sliced(runStart).toString());
}

bool IsQtFileName(QStringView aName) {
    for (qsizetype at = 0; at < aName.size(); ++at)
        if (isKeptByte(aName, at))
            return false;
    return true;
}

QString DisplayFileName(QStringView aName) {
    QString shown = aName.toString();
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (isKeptByte(aName, at))
            shown[at] = QChar::ReplacementCharacter;
    return shown;
}

} // namespace maplewick
