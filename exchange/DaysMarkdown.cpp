#include "exchange/DaysMarkdown.h"

#include "exchange/TextFileWriter.h"

#include <QHash>
#include <QUrl>

namespace maplewick {
namespace {

// Characters that start markup anywhere on a line (emphasis, code, links
// and pictures, raw HTML, entities, headings, tables, strike-through).
bool markupAnywhere(QChar aChar) {
    switch (aChar.unicode()) {
    case u'\\':
    case u'`':
    case u'*':
    case u'_':
    case u'[':
    case u']':
    case u'<':
    case u'#':
    case u'|':
    case u'~':
    case u'&':
        return true;
    default:
        return false;
    }
}

// Whether aLine, from aPos on, opens a block when it stands at a line's
// start: a list item ("-", "+", "1." or "1)"), a setext underline ("="),
// a block quote (">").
// Returns the position of the character to escape, or -1.
qsizetype blockMarkerAt(QStringView aLine, qsizetype aPos) {
    if (aPos >= aLine.size())
        return -1;
    const QChar first = aLine[aPos];
    if (first == u'-' || first == u'+' || first == u'=' || first == u'>')
        return aPos;
    qsizetype end = aPos;
    while (end < aLine.size() && end - aPos < 10 && aLine[end] >= u'0' && aLine[end] <= u'9')
        ++end;
    if (end > aPos && end < aLine.size() && (aLine[end] == u'.' || aLine[end] == u')'))
        return end;
    return -1;
}

void appendSpaces(QString &aOut, QStringView aSpaces) {
    for (QChar c : aSpaces)
        aOut += c == u'\t' ? QLatin1String("&#9;") : QLatin1String("&#32;");
}

bool isBlank(QChar aChar) {
    return aChar == u' ' || aChar == u'\t';
}

// Paragraphs of a text: its lines with hard breaks, empty lines between
// paragraphs.
QString paragraphs(QStringView aText) {
    QString out;
    bool inParagraph = false;
    for (QStringView line : TextLines(aText)) {
        if (line.trimmed().isEmpty()) {
            inParagraph = false;
            continue;
        }
        if (inParagraph)
            out += QLatin1String("\\\n");
        else if (!out.isEmpty())
            out += QLatin1String("\n\n");
        out += MarkdownText(line);
        inParagraph = true;
    }
    return out;
}

// A table cell: its lines joined by <br>, the one break a pipe table can hold.
QString cell(QStringView aText) {
    QString out;
    const QList<QStringView> lines = TextLines(aText);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QLatin1String("<br>");
        out += MarkdownText(lines[i].trimmed(), false);
    }
    return out;
}

class TMarkdownWriter {
public:
    explicit TMarkdownWriter(const TPictureFileStore &aPictures) : fPictures(aPictures) {}

    QString out;

    void heading(int aLevel, QStringView aText) {
        out += QString(aLevel, u'#') + u' ' + MarkdownText(aText, false) + QLatin1String("\n\n");
    }

    void day(const TDocDay &aDay) {
        heading(2, aDay.heading);
        for (const TDocPart &part : aDay.parts) {
            heading(3, PartCaption(part));
            std::visit([&](const auto &aKind) { body(aDay, aKind); }, part);
        }
    }

private:
    void body(const TDocDay &, const TDocText &aText) {
        out += paragraphs(aText.text) + QLatin1String("\n\n");
    }

    void body(const TDocDay &, const TDocTable &aTable) {
        const auto row = [&](const QStringList &aCells) {
            out += u'|';
            for (const QString &text : aCells)
                out += u' ' + cell(text) + QLatin1String(" |");
            out += u'\n';
        };
        row(aTable.columns);
        out += u'|';
        for (qsizetype i = 0; i < aTable.columns.size(); ++i)
            out += QLatin1String(" --- |");
        out += u'\n';
        for (const QStringList &cells : aTable.rows)
            row(cells);
        out += u'\n';
    }

    void body(const TDocDay &, const TDocValues &aValues) {
        for (const TDocValue &value : aValues.values) {
            out += QLatin1String("- ") + MarkdownText(value.caption, false) + QLatin1String(": ");
            // A value's further lines continue the item, indented.
            const QString text = value.unit.isEmpty() ? value.value : value.value + u' ' + value.unit;
            const QList<QStringView> lines = TextLines(text);
            for (qsizetype i = 0; i < lines.size(); ++i)
                out +=
                    i == 0 ? MarkdownText(lines[i], false) : QLatin1String("\\\n  ") + MarkdownText(lines[i]);
            out += u'\n';
        }
        out += u'\n';
    }

    void body(const TDocDay &aDay, const TDocPicture &aPicture) {
        // Named by the date; days of the same date count on.
        const QString date = aDay.heading.section(u' ', 0, 0);
        const int earlier = fNamesUsed[date]++;
        const QString name = earlier ? date + QStringLiteral("-%1").arg(earlier + 1) : date;
        const std::optional<QString> link = fPictures ? fPictures(aPicture.bytes, name) : std::nullopt;
        if (!link) {
            out += u'*' + MarkdownText(kPictureLeftOutText, false) + QLatin1String("*\n\n");
            return;
        }
        out += QLatin1String("![") + MarkdownText(QStringLiteral("Picture of ") + aDay.heading, false) +
               QLatin1String("](") + QString::fromLatin1(QUrl::toPercentEncoding(*link, "/")) +
               QLatin1String(")\n\n");
    }

    const TPictureFileStore &fPictures;
    QHash<QString, int> fNamesUsed;
};

} // namespace

QString MarkdownText(QStringView aLine, bool aLineStart) {
    QString out;
    out.reserve(aLine.size() + 8);
    qsizetype begin = 0;
    qsizetype end = aLine.size();
    while (begin < end && isBlank(aLine[begin]))
        ++begin;
    while (end > begin && isBlank(aLine[end - 1]))
        --end;
    // Spaces at the ends would be dropped, make a code block or a hard break.
    appendSpaces(out, aLine.first(begin));
    const qsizetype marker = aLineStart ? blockMarkerAt(aLine, begin) : -1;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = aLine[i];
        if (c == QChar::Null) {
            out += QChar::ReplacementCharacter;
            continue;
        }
        if (i == marker || markupAnywhere(c))
            out += u'\\';
        out += c;
    }
    appendSpaces(out, aLine.sliced(end));
    return out;
}

void WriteDaysMarkdown(QIODevice &aDevice, const TDaysDocument &aDocument, const TPictureFileStore &aPictures,
                       const TExportProgress &aProgress) {
    TMarkdownWriter markdown(aPictures);
    markdown.heading(1, aDocument.title);
    if (aDocument.days.empty())
        markdown.out += kNoEntriesText + QLatin1String("\n");
    const qsizetype total = qsizetype(aDocument.days.size());
    for (qsizetype i = 0; i < total; ++i) {
        markdown.day(aDocument.days[size_t(i)]);
        WriteBytes(aDevice, markdown.out.toUtf8());
        markdown.out.clear();
        ReportProgress(aProgress, i + 1, total);
    }
    WriteBytes(aDevice, markdown.out.toUtf8());
}

} // namespace maplewick
