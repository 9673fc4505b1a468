#include "help/GuideBook.h"

#include "help/GuideText.h"

#include <QFile>
#include <QLocale>

#include <array>

// Out of any namespace: the resource initialiser it declares must have external linkage.
static void initGuidePages() {
    // The pages sit in a static library, so nothing else would pull in their initialiser.
    Q_INIT_RESOURCE(guide_pages);
}

namespace maplewick {
namespace {

// The pages of each book, in the order of its contents.
constexpr std::array kMaplewickPages = {u"start",   u"day",  u"lists",  u"charts", u"find", u"backups",
                                        u"exports", u"tool", u"safety", u"sync",   u"keys"};
constexpr std::array kClassicPages = {u"start", u"day", u"exports", u"safety", u"keys"};

QString folderOf(TGuideBook aBook, TGuideLanguage aLanguage) {
    return QStringLiteral("/guide/%1/%2/")
        .arg(aBook == TGuideBook::Maplewick ? QStringLiteral("maplewick") : QStringLiteral("classic"),
             aLanguage == TGuideLanguage::German ? QStringLiteral("de") : QStringLiteral("en"));
}

std::vector<TGuidePage> readBook(TGuideBook aBook, TGuideLanguage aLanguage) {
    static const bool initialised = (initGuidePages(), true);
    Q_UNUSED(initialised);
    std::vector<TGuidePage> pages;
    const auto add = [&](const char16_t *aName) {
        TGuidePage page;
        page.name = QString::fromUtf16(aName);
        const QString path = folderOf(aBook, aLanguage) + page.name + QStringLiteral(".html");
        page.url = QUrl(QStringLiteral("qrc:") + path);
        QFile file(QLatin1Char(':') + path);
        if (file.open(QIODevice::ReadOnly))
            page.html = QString::fromUtf8(file.readAll());
        page.title = GuideHtmlTitle(page.html);
        page.text = GuidePlainText(page.html);
        pages.push_back(std::move(page));
    };
    if (aBook == TGuideBook::Maplewick)
        for (const char16_t *name : kMaplewickPages)
            add(name);
    else
        for (const char16_t *name : kClassicPages)
            add(name);
    return pages;
}

} // namespace

TGuideLanguage GuideLanguageOf(const QLocale &aLocale) {
    return aLocale.language() == QLocale::German ? TGuideLanguage::German : TGuideLanguage::English;
}

const std::vector<TGuidePage> &GuideContents(TGuideBook aBook, TGuideLanguage aLanguage) {
    // Read once: the pages are compiled in and never change.
    static const std::array<std::vector<TGuidePage>, 4> books = {
        readBook(TGuideBook::Maplewick, TGuideLanguage::English),
        readBook(TGuideBook::Maplewick, TGuideLanguage::German),
        readBook(TGuideBook::Classic, TGuideLanguage::English),
        readBook(TGuideBook::Classic, TGuideLanguage::German)};
    return books[(aBook == TGuideBook::Classic ? 2 : 0) + (aLanguage == TGuideLanguage::German ? 1 : 0)];
}

const TGuidePage *FindGuidePage(TGuideBook aBook, TGuideLanguage aLanguage, QStringView aName) {
    for (const TGuidePage &page : GuideContents(aBook, aLanguage))
        if (page.name == aName)
            return &page;
    return nullptr;
}

const TGuidePage *GuidePageAt(TGuideBook aBook, TGuideLanguage aLanguage, const QUrl &aUrl) {
    const QUrl page = aUrl.adjusted(QUrl::RemoveFragment);
    for (const TGuidePage &candidate : GuideContents(aBook, aLanguage))
        if (candidate.url == page)
            return &candidate;
    return nullptr;
}

QString GuideTitle(TGuideBook aBook, TGuideLanguage aLanguage) {
    const bool german = aLanguage == TGuideLanguage::German;
    if (aBook == TGuideBook::Classic)
        return german ? QStringLiteral("Maplewick Classic – Benutzerhandbuch")
                      : QStringLiteral("Maplewick Classic User Guide");
    return german ? QStringLiteral("Maplewick – Benutzerhandbuch") : QStringLiteral("Maplewick User Guide");
}

} // namespace maplewick
