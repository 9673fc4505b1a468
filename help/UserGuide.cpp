#include "help/UserGuide.h"

#include "help/UserGuideWindow.h"

#include <QLocale>
#include <QWidget>

namespace maplewick {

void ShowUserGuide(QWidget &aOwner, TGuideBook aBook, QStringView aPage) {
    const TGuideLanguage language = GuideLanguageOf(QLocale());
    auto *window =
        aOwner.findChild<TFormUserGuide *>(QStringLiteral("FormUserGuide"), Qt::FindDirectChildrenOnly);
    if (window && window->Language() != language) {
        delete window; // the locale changed since: a window in the new language
        window = nullptr;
    }
    if (!window)
        window = new TFormUserGuide(aBook, language, aOwner);
    window->ShowPage(aPage);
    window->Present();
}

} // namespace maplewick
