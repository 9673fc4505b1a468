#include "common/PlainTextLines.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace maplewick {

namespace {

constexpr QChar kParagraphSeparator = QChar(0x2029);
constexpr QChar kLineSeparator = QChar(0x2028);

} // namespace

QString PlainText(const QPlainTextEdit &aEdit) {
    QString text = aEdit.document()->toRawText();
    for (QChar &c : text) {
        if (c == kParagraphSeparator || c == kLineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

QString ShownPlainText(const QString &aText) {
    if (!aText.contains(QLatin1Char('\r')) && !aText.contains(kParagraphSeparator) &&
        !aText.contains(kLineSeparator))
        return aText;
    QString shown = aText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    shown.replace(kParagraphSeparator, QLatin1Char('\n'));
    shown.replace(kLineSeparator, QLatin1Char('\n'));
    return shown;
}

void TakePlainText(const QPlainTextEdit &aEdit, QString &aStored) {
    const QString shown = PlainText(aEdit);
    if (ShownPlainText(aStored) != shown)
        aStored = shown;
}

} // namespace maplewick
