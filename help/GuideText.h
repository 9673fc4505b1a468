#pragma once

// The text a reader sees of one of the guide's HTML pages, for the search:
// the body with its tags dropped (a block element such as a paragraph, a
// list item or a table cell ends a word) and its character references
// decoded. The pages are the project's own, so this is no general HTML
// parser.

#include <QString>
#include <QStringView>

namespace maplewick {

QString GuidePlainText(QStringView aHtml);

// The text of the page's <title>, its references decoded; empty without one.
QString GuideHtmlTitle(QStringView aHtml);

} // namespace maplewick
