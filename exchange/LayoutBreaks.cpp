#include "exchange/LayoutBreaks.h"

#include <QTextBoundaryFinder>

namespace maplewick {
namespace {

constexpr QChar kZeroWidthSpace(0x200B);

bool endsRun(QChar aChar) {
    return aChar.isSpace() || aChar == kZeroWidthSpace;
}

// The end of the run starting at aStart.
qsizetype runEnd(QStringView aText, qsizetype aStart) {
    qsizetype end = aStart;
    while (end < aText.size() && !endsRun(aText[end]))
        ++end;
    return end;
}

void appendBroken(QString &aOut, QStringView aRun) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, aRun);
    qsizetype pieceStart = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        if (at - pieceStart < kRunPiece && at < aRun.size())
            continue;
        aOut += aRun.sliced(pieceStart, at - pieceStart);
        if (at < aRun.size())
            aOut += kZeroWidthSpace;
        pieceStart = at;
    }
}

} // namespace

QString WithLayoutBreaks(QStringView aText) {
    qsizetype start = 0;
    while (start < aText.size() && runEnd(aText, start) - start <= kLongRun)
        start = runEnd(aText, start) + 1;
    if (start >= aText.size())
        return aText.toString(); // the common case: nothing to break
    QString out;
    out.reserve(aText.size() + aText.size() / kRunPiece);
    out += aText.first(start);
    while (start < aText.size()) {
        const qsizetype end = runEnd(aText, start);
        if (end - start > kLongRun)
            appendBroken(out, aText.sliced(start, end - start));
        else
            out += aText.sliced(start, end - start);
        if (end < aText.size())
            out += aText[end];
        start = end + 1;
    }
    return out;
}

} // namespace maplewick
