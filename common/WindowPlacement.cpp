#include "common/WindowPlacement.h"

#include "utils/mwFileUtils.h"
#include "utils/mwSettings.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace maplewick {
namespace {

// How often, and how long after the first show, the window looks whether the
// window manager has framed it.
constexpr int kFramePollMs = 20;
constexpr int kFrameWaitMs = 2000;

QRect availableAreaFor(const QWidget &aWindow) {
    const QScreen *screen = QGuiApplication::screenAt(aWindow.frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame as far as it is known: the window manager tells it only once it
// has framed the shown window.
QMargins knownFrame(const QWidget &aWindow, const TWindowFrame &aFrame) {
    if (aFrame)
        return aFrame(aWindow.isVisible());
    const QWindow *handle = aWindow.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Before that: a title bar and borders as large as the style draws them for a
// window inside a window, which is rather more than most window managers
// take, so that the window fits whichever frame it gets.
QMargins likelyFrame(const QWidget &aWindow, const TWindowFrame &aFrame) {
    const QMargins known = knownFrame(aWindow, aFrame);
    if (!known.isNull())
        return known;
    const QStyle *style = aWindow.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &aWindow);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &aWindow);
    return {border, title + border, border, border};
}

// Gives the window the client area aWanted, as far as the available area
// holds it with aFrame around; a maximised or full-screen window is the
// window manager's to place.
void fitWindow(QWidget &aWindow, const QRect &aWanted, const QMargins &aFrame) {
    if (aWindow.isMaximized() || aWindow.isFullScreen())
        return;
    const QRect area = availableAreaFor(aWindow);
    if (area.isEmpty())
        return;
    const QRect fitted = FitClientIntoArea(aWanted, aFrame, area);
    if (fitted != aWindow.geometry())
        aWindow.setGeometry(fitted);
}

// Fits the window once more when the window manager has framed it after its
// first show, with the real frame: the window gets the size it wanted as far
// as the screen has room for it, so a likely frame that was larger than the
// real one costs nothing. After that the window's place is the user's.
class TFitWhenFramed : public QObject {
public:
    // aWanted: the client area the window wanted before it was fitted into
    // aPlaced.
    TFitWhenFramed(QWidget &aWindow, QRect aWanted, QRect aPlaced, TWindowFrame aFrame)
        : QObject(&aWindow), fWindow(aWindow), fWanted(aWanted), fPlaced(aPlaced), fFrame(std::move(aFrame)) {
        fPoll.setInterval(kFramePollMs);
        connect(&fPoll, &QTimer::timeout, this, [this] { Fitted(); });
        aWindow.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Show) {
            fWindow.removeEventFilter(this);
            // Placed anew since (by the caller, before the show): that is
            // what the window wants now.
            if (fWindow.geometry() != fPlaced)
                fWanted = fWindow.geometry();
            fSinceShown.start();
            // Once the show is done: a frame known by then is used at once,
            // else the window looks for it a while.
            QTimer::singleShot(0, this, [this] {
                if (!Fitted())
                    fPoll.start();
            });
        }
        return false;
    }

private:
    // True once the window was fitted into its frame, or no frame came.
    bool Fitted() {
        const QMargins frame = knownFrame(fWindow, fFrame);
        if (frame.isNull() && fSinceShown.elapsed() < kFrameWaitMs)
            return false;
        fPoll.stop();
        // No frame at all (no window manager): the likely one stays.
        if (!frame.isNull())
            fitWindow(fWindow, fWanted, frame);
        deleteLater();
        return true;
    }

    QWidget &fWindow;
    QRect fWanted;
    QRect fPlaced;
    TWindowFrame fFrame;
    QTimer fPoll;
    QElapsedTimer fSinceShown;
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
    if (const auto *status = aWindow.findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
        height += status->sizeHint().height();
    return {content.width(), height};
}

} // namespace

QRect FitIntoArea(const QRect &aFrame, const QRect &aArea) {
    QRect fitted(aFrame.topLeft(), aFrame.size().boundedTo(aArea.size()));
    fitted.moveLeft(std::clamp(fitted.left(), aArea.left(), aArea.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), aArea.top(), aArea.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect FitClientIntoArea(const QRect &aClient, const QMargins &aFrame, const QRect &aArea) {
    return FitIntoArea(aClient.marginsAdded(aFrame), aArea).marginsRemoved(aFrame);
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

void PlaceMainWindow(QMainWindow &aWindow, const QString &aValueName, QSize aClientSize,
                     TWindowFrame aFrame) {
    const QMargins frame = likelyFrame(aWindow, aFrame);
    const auto settings = OpenSettingsKey(kSettingsKey);
    const QByteArray stored = settings ? settings->value(aValueName).toByteArray() : QByteArray();
    if (stored.isEmpty() || !aWindow.restoreGeometry(stored)) {
        const QSize natural = naturalSize(aWindow);
        QSize first =
            QSize(aClientSize.width(), aClientSize.height() + aWindow.menuBar()->sizeHint().height())
                .expandedTo(natural);
        // Room for the vertical scroll bar beside the content, which scrolls on
        // a screen too low for it and while a bar above the pages is open:
        // scrolling down then never needs scrolling sideways too.
        first.rwidth() += aWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QRect client(QPoint(), first);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // The frame centred, the client area within it.
            client.moveCenter(screen->availableGeometry().center());
            client.translate((frame.left() - frame.right()) / 2, (frame.top() - frame.bottom()) / 2);
        }
        aWindow.setGeometry(client);
    }
    const QRect wanted = aWindow.geometry();
    fitWindow(aWindow, wanted, frame);
    new TFitWhenFramed(aWindow, wanted, aWindow.geometry(), std::move(aFrame)); // owned by the window
}

void StoreMainWindowPlacement(const QMainWindow &aWindow, const QString &aValueName) {
    if (const auto settings = OpenSettingsKey(kSettingsKey))
        settings->setValue(aValueName, aWindow.saveGeometry());
}

} // namespace maplewick
