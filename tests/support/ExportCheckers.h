#pragma once

// Real readers of the exported files, for the tests: an HTML5 parser
// (html5lib, through tests/support/html5_check.py), a CommonMark parser with
// the tables extension (cmark-gfm) and poppler's PDF tools. The paths come
// from the build (MAPLEWICK_PYTHON, MAPLEWICK_HTML5_CHECK, MAPLEWICK_PDFTOTEXT,
// MAPLEWICK_PDFTOPPM, MAPLEWICK_PDFINFO).

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

namespace maplewick::test {

// What the HTML5 parser made of a file (see html5_check.py for the members).
inline QJsonObject ParseHtml5(const QString &aFileName) {
    QProcess process;
    process.start(QStringLiteral(MAPLEWICK_PYTHON), {QStringLiteral(MAPLEWICK_HTML5_CHECK), aFileName});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("html5_check failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// A CommonMark document as its parts: headings ("2 text"), paragraphs, list
// items, tables (rows of cell texts), pictures (link, alternative text) and the
// raw HTML that the parser found. Hard and soft line breaks and <br> count as
// "\n" in texts.
struct TMarkdownParts {
    QStringList headings;
    QStringList paragraphs;
    QStringList items; // of lists
    QList<QList<QStringList>> tables;
    QList<std::pair<QString, QString>> images;
    QStringList rawHtml;
    QByteArray html; // as the parser renders it
};

namespace detail {
inline QString MarkdownText(cmark_node *aNode) {
    const QString type = QString::fromUtf8(cmark_node_get_type_string(aNode));
    if (type == QLatin1String("text") || type == QLatin1String("code"))
        return QString::fromUtf8(cmark_node_get_literal(aNode));
    if (type == QLatin1String("softbreak") || type == QLatin1String("linebreak"))
        return QStringLiteral("\n");
    if (type == QLatin1String("html_inline"))
        return QString::fromUtf8(cmark_node_get_literal(aNode)) == QLatin1String("<br>")
                   ? QStringLiteral("\n")
                   : QString::fromUtf8(cmark_node_get_literal(aNode));
    QString text;
    for (cmark_node *child = cmark_node_first_child(aNode); child; child = cmark_node_next(child))
        text += MarkdownText(child);
    return text;
}
} // namespace detail

inline TMarkdownParts ParseMarkdown(const QByteArray &aMarkdown) {
    cmark_gfm_core_extensions_ensure_registered();
    cmark_parser *parser = cmark_parser_new(CMARK_OPT_DEFAULT);
    cmark_parser_attach_syntax_extension(parser, cmark_find_syntax_extension("table"));
    cmark_parser_attach_syntax_extension(parser, cmark_find_syntax_extension("strikethrough"));
    cmark_parser_feed(parser, aMarkdown.constData(), size_t(aMarkdown.size()));
    cmark_node *document = cmark_parser_finish(parser);

    TMarkdownParts parts;
    cmark_iter *iter = cmark_iter_new(document);
    for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node *node = cmark_iter_get_node(iter);
        const QString type = QString::fromUtf8(cmark_node_get_type_string(node));
        if (type == QLatin1String("heading")) {
            parts.headings << QString::number(cmark_node_get_heading_level(node)) + u' ' +
                                  detail::MarkdownText(node);
        } else if (type == QLatin1String("paragraph")) {
            parts.paragraphs << detail::MarkdownText(node);
        } else if (type == QLatin1String("item")) {
            parts.items << detail::MarkdownText(node);
        } else if (type == QLatin1String("table")) {
            QList<QStringList> rows;
            for (cmark_node *row = cmark_node_first_child(node); row; row = cmark_node_next(row)) {
                QStringList cells;
                for (cmark_node *cell = cmark_node_first_child(row); cell; cell = cmark_node_next(cell))
                    cells << detail::MarkdownText(cell);
                rows << cells;
            }
            parts.tables << rows;
        } else if (type == QLatin1String("image")) {
            parts.images << std::pair(QString::fromUtf8(cmark_node_get_url(node)),
                                      detail::MarkdownText(node));
        } else if (type == QLatin1String("html_block") || type == QLatin1String("html_inline")) {
            parts.rawHtml << QString::fromUtf8(cmark_node_get_literal(node));
        }
    }
    cmark_iter_free(iter);
    char *html = cmark_render_html(document, CMARK_OPT_UNSAFE, cmark_parser_get_syntax_extensions(parser));
    parts.html = html;
    free(html);
    cmark_node_free(document);
    cmark_parser_free(parser);
    return parts;
}

inline QByteArray RunPdfTool(const char *aTool, const QStringList &aArgs) {
    QProcess process;
    process.start(QString::fromUtf8(aTool), aArgs);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", aTool, process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// The text poppler extracts, pages separated by form feeds; with aLayout
// the lines as they stand on the page (a caption and its value on one line).
inline QString PdfText(const QString &aFileName, bool aLayout = false) {
    QStringList args{aFileName, QStringLiteral("-")};
    if (aLayout)
        args.prepend(QStringLiteral("-layout"));
    return QString::fromUtf8(RunPdfTool(MAPLEWICK_PDFTOTEXT, args));
}

// A word of a PDF where poppler found it: its page (from 1) and its box in
// points from the page's top left.
struct TPdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

inline QList<TPdfWord> PdfWords(const QString &aFileName) {
    const QString html = QString::fromUtf8(
        RunPdfTool(MAPLEWICK_PDFTOTEXT, {QStringLiteral("-bbox"), aFileName, QStringLiteral("-")}));
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    QList<TPdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &match : item.globalMatch(html)) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({page, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// A line of pdfinfo's report ("Pages", "Page size", "Title" ...).
inline QString PdfInfo(const QString &aFileName, const QString &aKey) {
    const QString info = QString::fromUtf8(RunPdfTool(MAPLEWICK_PDFINFO, {aFileName}));
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(aKey) +
                                      QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// Page aPage (from 1) rendered at aDpi.
inline QImage PdfPage(const QString &aFileName, int aPage, int aDpi = 50) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    RunPdfTool(MAPLEWICK_PDFTOPPM,
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(aDpi), QStringLiteral("-f"),
                QString::number(aPage), QStringLiteral("-l"), QString::number(aPage),
                QStringLiteral("-singlefile"), aFileName, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace maplewick::test
