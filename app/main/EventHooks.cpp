#include "app/main/EventHooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace maplewick {

namespace {

class TEventHook : public QObject {
public:
    TEventHook(QWidget *aWidget, std::function<bool(const QEvent &)> aWanted, std::function<void()> aRun)
        : QObject(aWidget), fWanted(std::move(aWanted)), fRun(std::move(aRun)) {
        aWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (fWanted(*aEvent))
            fRun();
        return false;
    }

private:
    std::function<bool(const QEvent &)> fWanted;
    std::function<void()> fRun;
};

} // namespace

void OnFocusLeave(QWidget *aWidget, std::function<void()> aOnLeave) {
    new TEventHook(
        aWidget,
        [](const QEvent &aEvent) {
            if (aEvent.type() != QEvent::FocusOut)
                return false;
            const Qt::FocusReason reason = static_cast<const QFocusEvent &>(aEvent).reason();
            return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        },
        std::move(aOnLeave));
}

void OnKeyRelease(QWidget *aWidget, std::function<void()> aOnRelease) {
    new TEventHook(
        aWidget, [](const QEvent &aEvent) { return aEvent.type() == QEvent::KeyRelease; },
        std::move(aOnRelease));
}

} // namespace maplewick
