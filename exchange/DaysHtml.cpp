#include "exchange/DaysHtml.h"

#include "exchange/TextFileWriter.h"

namespace maplewick {
namespace {

const char *const kStyleSheet =
    "body{font-family:sans-serif;line-height:1.4;color:#222;max-width:52em;margin:0 auto;padding:1em}\n"
    "h1{font-size:1.6em}\n"
    "h2{font-size:1.3em;border-bottom:1px solid #999;margin-top:2em}\n"
    "h3{font-size:1em;margin:1.2em 0 .3em}\n"
    "p{margin:.3em 0}\n"
    "table{border-collapse:collapse;margin:.3em 0}\n"
    "th,td{border:1px solid #bbb;padding:.2em .5em;text-align:left;vertical-align:top}\n"
    "thead th{background:#eee}\n"
    "img{max-width:100%;height:auto}\n"
    "figure{margin:.5em 0}\n"
    ".note{font-style:italic;color:#666}\n"
    "@media print{\n"
    "body{max-width:none;padding:0;color:#000}\n"
    "article+article{break-before:page}\n"
    "h2,h3{break-after:avoid}\n"
    "tr,figure{break-inside:avoid}\n"
    "}\n";

// Characters that may not appear in an HTML document: controls other than
// the white space ones, noncharacters.
bool allowedInHtml(char32_t aCode) {
    if (aCode < 0x20)
        return aCode == u'\t' || aCode == u'\n' || aCode == u'\f';
    if (aCode >= 0x7F && aCode <= 0x9F)
        return false;
    if (aCode >= 0xFDD0 && aCode <= 0xFDEF)
        return false;
    return (aCode & 0xFFFE) != 0xFFFE;
}

void appendEscaped(QString &aOut, QStringView aLine) {
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        switch (c.unicode()) {
        case u'&':
            aOut += QLatin1String("&amp;");
            continue;
        case u'<':
            aOut += QLatin1String("&lt;");
            continue;
        case u'>':
            aOut += QLatin1String("&gt;");
            continue;
        case u'"':
            aOut += QLatin1String("&quot;");
            continue;
        case u'\'':
            aOut += QLatin1String("&#39;");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < aLine.size() && aLine[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, aLine[i + 1]);
            if (allowedInHtml(code))
                aOut.append(c).append(aLine[i + 1]);
            else
                aOut += QChar::ReplacementCharacter;
            ++i;
        } else if (c.isSurrogate() || !allowedInHtml(c.unicode())) {
            aOut += QChar::ReplacementCharacter;
        } else {
            aOut += c;
        }
    }
}

class THtmlWriter {
public:
    explicit THtmlWriter(const TWebPictureMaker &aPictures) : fPictures(aPictures) {}

    QString out;

    void text(QStringView aText) { out += HtmlText(aText); }
    void element(const char *aTag, QStringView aText) {
        out += u'<' + QLatin1String(aTag) + u'>';
        text(aText);
        out += QLatin1String("</") + QLatin1String(aTag) + QLatin1String(">\n");
    }

    void day(const TDocDay &aDay) {
        out += QLatin1String("<article>\n");
        element("h2", aDay.heading);
        for (const TDocPart &part : aDay.parts) {
            out += QLatin1String("<section>\n");
            element("h3", PartCaption(part));
            std::visit([&](const auto &aKind) { body(aDay, aKind); }, part);
            out += QLatin1String("</section>\n");
        }
        out += QLatin1String("</article>\n");
    }

private:
    void body(const TDocDay &, const TDocText &aText) { element("p", aText.text); }

    void body(const TDocDay &, const TDocTable &aTable) {
        out += QLatin1String("<table>\n<thead><tr>");
        for (const QString &column : aTable.columns) {
            out += QLatin1String("<th scope=\"col\">");
            text(column);
            out += QLatin1String("</th>");
        }
        out += QLatin1String("</tr></thead>\n<tbody>\n");
        for (const QStringList &row : aTable.rows) {
            out += QLatin1String("<tr>");
            for (const QString &cell : row) {
                out += QLatin1String("<td>");
                text(cell);
                out += QLatin1String("</td>");
            }
            out += QLatin1String("</tr>\n");
        }
        out += QLatin1String("</tbody>\n</table>\n");
    }

    void body(const TDocDay &, const TDocValues &aValues) {
        out += QLatin1String("<table>\n<tbody>\n");
        for (const TDocValue &value : aValues.values) {
            out += QLatin1String("<tr><th scope=\"row\">");
            text(value.caption);
            out += QLatin1String("</th><td>");
            text(value.unit.isEmpty() ? value.value : value.value + u' ' + value.unit);
            out += QLatin1String("</td></tr>\n");
        }
        out += QLatin1String("</tbody>\n</table>\n");
    }

    void body(const TDocDay &aDay, const TDocPicture &aPicture) {
        const std::optional<TWebPicture> picture = fPictures ? fPictures(aPicture.bytes) : std::nullopt;
        if (!picture) {
            out += QLatin1String("<p class=\"note\">");
            text(kPictureLeftOutText);
            out += QLatin1String("</p>\n");
            return;
        }
        out += QLatin1String("<figure><img src=\"data:") + QLatin1String(picture->mimeType) +
               QLatin1String(";base64,") + QLatin1String(picture->bytes.toBase64()) +
               QLatin1String("\" alt=\"");
        text(QStringLiteral("Picture of ") + aDay.heading);
        out += QStringLiteral("\" width=\"%1\" height=\"%2\"></figure>\n")
                   .arg(picture->size.width())
                   .arg(picture->size.height());
    }

    const TWebPictureMaker &fPictures;
};

} // namespace

QString HtmlText(QStringView aText) {
    QString out;
    out.reserve(aText.size() + aText.size() / 8);
    const QList<QStringView> lines = TextLines(aText);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QLatin1String("<br>");
        appendEscaped(out, lines[i]);
    }
    return out;
}

void WriteDaysHtml(QIODevice &aDevice, const TDaysDocument &aDocument, const TWebPictureMaker &aPictures,
                   const TExportProgress &aProgress) {
    THtmlWriter html(aPictures);
    html.out += QLatin1String("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                              "<meta name=\"generator\" content=\"Maplewick\">\n");
    html.element("title", aDocument.title);
    html.out += QLatin1String("<style>\n") + QLatin1String(kStyleSheet) +
                QLatin1String("</style>\n</head>\n<body>\n<header>\n");
    html.element("h1", aDocument.title);
    html.out += QLatin1String("</header>\n<main>\n");
    if (aDocument.days.empty())
        html.element("p", kNoEntriesText);
    const qsizetype total = qsizetype(aDocument.days.size());
    for (qsizetype i = 0; i < total; ++i) {
        html.day(aDocument.days[size_t(i)]);
        WriteBytes(aDevice, html.out.toUtf8());
        html.out.clear();
        ReportProgress(aProgress, i + 1, total);
    }
    html.out += QLatin1String("</main>\n</body>\n</html>\n");
    WriteBytes(aDevice, html.out.toUtf8());
}

} // namespace maplewick
