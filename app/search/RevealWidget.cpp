#include "app/search/RevealWidget.h"

#include <QStackedWidget>
#include <QTabWidget>

#include <vector>

namespace maplewick {

void RevealWidget(QWidget &aWidget) {
    // The pages from the control up; a tab widget's pages sit in its stack.
    std::vector<std::pair<QStackedWidget *, QWidget *>> pages;
    for (QWidget *child = &aWidget; QWidget *parent = child->parentWidget(); child = parent)
        if (auto *stack = qobject_cast<QStackedWidget *>(parent))
            pages.emplace_back(stack, child);
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        if (auto *tabs = qobject_cast<QTabWidget *>(page->first->parentWidget()))
            tabs->setCurrentWidget(page->second);
        else
            page->first->setCurrentWidget(page->second);
    }
}

} // namespace maplewick
