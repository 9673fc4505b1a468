#include "common/WindowPlacement.h"

#include "utils/mwFileUtils.h"
#include "utils/mwSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace maplewick {
namespace {

QRect availableAreaFor(const QWidget &aWindow) {
    const QScreen *screen = QGuiApplication::screenAt(aWindow.frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Keeps the frame (title bar and borders included, once the window manager
// has drawn them) inside the available area; a maximised or full-screen
// window is the window manager's to place.
void fitWindow(QWidget &aWindow) {
    if (aWindow.isMaximized() || aWindow.isFullScreen())
        return;
    const QRect area = availableAreaFor(aWindow);
    if (area.isEmpty())
        return;
    const QRect frame = aWindow.frameGeometry();
    const QRect fitted = FitIntoArea(frame, area);
    if (fitted == frame)
        return;
    const QRect inner = aWindow.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    aWindow.setGeometry(fitted.marginsRemoved(margins));
}

// Fits the window again once it is shown: only then does it have its frame.
class TFitOnFirstShow : public QObject {
public:
    explicit TFitOnFirstShow(QWidget &aWindow) : QObject(&aWindow), fWindow(aWindow) {
        aWindow.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Show) {
            fWindow.removeEventFilter(this);
            QTimer::singleShot(0, &fWindow, [window = &fWindow] { fitWindow(*window); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget &fWindow;
};

// The size the window needs to show its content without scrolling.
QSize naturalSize(const QMainWindow &aWindow) {
    QSize content;
    if (const auto *scroll = qobject_cast<const QScrollArea *>(aWindow.centralWidget()))
        content = scroll->widget()->minimumSizeHint();
    else if (aWindow.centralWidget())
        content = aWindow.centralWidget()->minimumSizeHint();
    int height = content.height() + aWindow.menuBar()->sizeHint().height();
    for (const QToolBar *bar : aWindow.findChildren<QToolBar *>())
        if (aWindow.toolBarArea(bar) == Qt::TopToolBarArea)
            height += bar->sizeHint().height();
    return {content.width(), height};
}

} // namespace

QRect FitIntoArea(const QRect &aFrame, const QRect &aArea) {
    QRect fitted(aFrame.topLeft(), aFrame.size().boundedTo(aArea.size()));
    fitted.moveLeft(std::clamp(fitted.left(), aArea.left(), aArea.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), aArea.top(), aArea.bottom() + 1 - fitted.height()));
    return fitted;
}

QScrollArea *ScrollingWhenSmall(QWidget *aContent) {
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollAreaWindow"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(aContent);
    return scroll;
}

void PlaceMainWindow(QMainWindow &aWindow, const QString &aValueName, QSize aClientSize) {
    const auto settings = OpenSettingsKey(kSettingsKey);
    const QByteArray stored = settings ? settings->value(aValueName).toByteArray() : QByteArray();
    if (stored.isEmpty() || !aWindow.restoreGeometry(stored)) {
        const QSize natural = naturalSize(aWindow);
        QSize first =
            QSize(aClientSize.width(), aClientSize.height() + aWindow.menuBar()->sizeHint().height())
                .expandedTo(natural);
        // A screen too low for the content: it scrolls, and the vertical scroll
        // bar needs its width beside the content.
        if (const QScreen *screen = QGuiApplication::primaryScreen();
            screen && natural.height() > screen->availableGeometry().height())
            first.rwidth() += aWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        aWindow.resize(first);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = aWindow.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            aWindow.move(frame.topLeft());
        }
    }
    fitWindow(aWindow);
    new TFitOnFirstShow(aWindow); // owned by the window
}

void StoreMainWindowPlacement(const QMainWindow &aWindow, const QString &aValueName) {
    if (const auto settings = OpenSettingsKey(kSettingsKey))
        settings->setValue(aValueName, aWindow.saveGeometry());
}

} // namespace maplewick
