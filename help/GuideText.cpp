#include "help/GuideText.h"

#include <QChar>

#include <array>
#include <utility>

namespace maplewick {
namespace {

// The elements after which a new line of text begins.
constexpr std::array kBlockElements = {u"blockquote", u"br",  u"dd",    u"div", u"dl", u"dt", u"h1",
                                       u"h2",         u"h3",  u"h4",    u"h5",  u"h6", u"li", u"ol",
                                       u"p",          u"pre", u"table", u"td",  u"th", u"tr", u"ul"};

// The named references the pages use; the others stand as written.
constexpr std::array<std::pair<const char16_t *, char16_t>, 16> kNamedReferences = {{
    {u"amp", u'&'},
    {u"lt", u'<'},
    {u"gt", u'>'},
    {u"quot", u'"'},
    {u"apos", u'\''},
    {u"nbsp", u'\u00a0'},
    {u"middot", u'\u00b7'},
    {u"ldquo", u'\u201c'},
    {u"rdquo", u'\u201d'},
    {u"bdquo", u'\u201e'},
    {u"lsquo", u'\u2018'},
    {u"rsquo", u'\u2019'},
    {u"sbquo", u'\u201a'},
    {u"ndash", u'\u2013'},
    {u"mdash", u'\u2014'},
    {u"hellip", u'\u2026'},
}};

// The character aName (what stands between "&" and ";") refers to, appended
// to aOut; false when it refers to none.
bool appendReference(QStringView aName, QString &aOut) {
    if (aName.startsWith(u'#')) {
        const bool hex = aName.size() > 1 && (aName[1] == u'x' || aName[1] == u'X');
        bool ok = false;
        const uint code = aName.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10ffff || QChar::isSurrogate(code))
            return false;
        const char32_t character = code;
        aOut += QString::fromUcs4(&character, 1);
        return true;
    }
    for (const auto &[name, character] : kNamedReferences)
        if (aName == QStringView(name)) {
            aOut += QChar(character);
            return true;
        }
    return false;
}

QString decodeReferences(QStringView aText) {
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] == u'&') {
            const qsizetype end = aText.indexOf(u';', i + 1);
            if (end > i + 1 && end - i <= 10 && appendReference(aText.sliced(i + 1, end - i - 1), out)) {
                i = end;
                continue;
            }
        }
        out += aText[i];
    }
    return out;
}

bool isBlockElement(QStringView aTag) {
    // "<p class=...>", "</li>", "<br/>": the name ends at the first character
    // that is no letter or digit.
    qsizetype start = aTag.startsWith(u'/') ? 1 : 0;
    qsizetype end = start;
    while (end < aTag.size() && aTag[end].isLetterOrNumber())
        ++end;
    const QString name = aTag.sliced(start, end - start).toString().toLower();
    for (const char16_t *block : kBlockElements)
        if (name == QStringView(block))
            return true;
    return false;
}

} // namespace

QString GuidePlainText(QStringView aHtml) {
    QStringView body = aHtml;
    if (const qsizetype open = aHtml.indexOf(u"<body"); open >= 0) {
        const qsizetype start = aHtml.indexOf(u'>', open);
        const qsizetype end = aHtml.indexOf(u"</body>", start);
        body = aHtml.sliced(start + 1, (end < 0 ? aHtml.size() : end) - start - 1);
    }
    QString text;
    text.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'<') {
            text += body[i];
            continue;
        }
        if (body.sliced(i).startsWith(u"<!--")) {
            const qsizetype end = body.indexOf(u"-->", i);
            i = end < 0 ? body.size() : end + 2;
            continue;
        }
        const qsizetype end = body.indexOf(u'>', i);
        if (end < 0)
            break;
        if (isBlockElement(body.sliced(i + 1, end - i - 1)))
            text += u'\n';
        i = end;
    }
    return decodeReferences(text);
}

QString GuideHtmlTitle(QStringView aHtml) {
    const qsizetype open = aHtml.indexOf(u"<title>");
    const qsizetype close = open < 0 ? -1 : aHtml.indexOf(u"</title>", open);
    if (close < 0)
        return {};
    const qsizetype start = open + qsizetype(std::char_traits<char16_t>::length(u"<title>"));
    return decodeReferences(aHtml.sliced(start, close - start)).simplified();
}

} // namespace maplewick
