#include "common/PageAccessKeys.h"

#include <QApplication>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace maplewick {
namespace {

// The first control of aPage that Tab would reach.
QWidget *firstControl(QWidget &aPage) {
    for (QWidget *widget = aPage.nextInFocusChain(); widget && widget != &aPage;
         widget = widget->nextInFocusChain()) {
        if (aPage.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
            widget->isEnabled() && !widget->focusProxy())
            return widget;
    }
    return nullptr;
}

class TPageKeyFilter : public QObject {
public:
    explicit TPageKeyFilter(QTabWidget &aPages) : QObject(&aPages), fPages(aPages) {
        aPages.tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override {
        // The tab bar shows the page on the shortcut event itself; the focus
        // moves once it has.
        if (aEvent->type() == QEvent::Shortcut)
            QTimer::singleShot(0, this, [this] {
                QWidget *page = fPages.currentWidget();
                if (!page || page->isAncestorOf(QApplication::focusWidget()))
                    return;
                if (QWidget *control = firstControl(*page))
                    control->setFocus(Qt::ShortcutFocusReason);
            });
        return false;
    }

private:
    QTabWidget &fPages;
};

} // namespace

void FocusPageChosenByKey(QTabWidget &aPages) {
    new TPageKeyFilter(aPages);
}

} // namespace maplewick
