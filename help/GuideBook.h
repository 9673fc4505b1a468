#pragma once

// The user guides bundled with both programs: each is a book of HTML pages,
// in English and in German, compiled in as resources. The pages, their
// order and their texts are read here, below the window that shows them, so
// that the search and the tests need no widgets.

#include <QString>
#include <QStringView>
#include <QUrl>

#include <vector>

class QLocale;

namespace maplewick {

enum class TGuideBook { Maplewick, Classic };
enum class TGuideLanguage { English, German };

// German for every German locale (de, de_AT, de_CH ...), English for all
// others.
TGuideLanguage GuideLanguageOf(const QLocale &aLocale);

struct TGuidePage {
    QString name;  // the file name without ".html", the same in both languages: "find"
    QString title; // the page's <title>
    QUrl url;      // qrc:/guide/maplewick/en/find.html
    QString html;
    QString text; // what a reader sees of it: the body without its tags
};

// The book's pages in the order of its contents; the first is its start page.
const std::vector<TGuidePage> &GuideContents(TGuideBook aBook, TGuideLanguage aLanguage);

// The page named aName, or nullptr.
const TGuidePage *FindGuidePage(TGuideBook aBook, TGuideLanguage aLanguage, QStringView aName);

// The page at aUrl (its fragment aside), or nullptr for a URL outside the book.
const TGuidePage *GuidePageAt(TGuideBook aBook, TGuideLanguage aLanguage, const QUrl &aUrl);

// The title of the guide window.
QString GuideTitle(TGuideBook aBook, TGuideLanguage aLanguage);

} // namespace maplewick
