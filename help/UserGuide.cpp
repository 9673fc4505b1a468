#include "help/UserGuide.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

// Out of any namespace: the resource initialiser it declares must have external linkage.
static bool registerGuideResources() {
    // The pages sit in a static library, so nothing else would pull in their initialiser.
    Q_INIT_RESOURCE(user_guides);
    return true;
}

namespace maplewick {
namespace {

const QString kWindowName = QStringLiteral("FormUserGuide");
constexpr QSize kGuideSize(640, 560);

QDialog *newGuideWindow(QWidget &aOwner, const QString &aTitle) {
    auto *window = new QDialog(&aOwner, Qt::Window);
    window->setObjectName(kWindowName);
    window->setWindowTitle(aTitle);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    auto *browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("TextBrowserUserGuide"));
    browser->setOpenExternalLinks(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    layout->addWidget(buttons);

    QSize size = kGuideSize;
    if (const QScreen *screen = aOwner.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size);
    return window;
}

} // namespace

QUrl MaplewickGuide() {
    return QUrl(QStringLiteral("qrc:/guide/maplewick.html"));
}

QUrl ClassicGuide() {
    return QUrl(QStringLiteral("qrc:/guide/classic.html"));
}

void ShowUserGuide(QWidget &aOwner, const QUrl &aPage, const QString &aTitle) {
    static const bool registered = registerGuideResources();
    Q_UNUSED(registered);
    auto *window = aOwner.findChild<QDialog *>(kWindowName, Qt::FindDirectChildrenOnly);
    if (!window)
        window = newGuideWindow(aOwner, aTitle);
    auto *browser = window->findChild<QTextBrowser *>();
    if (browser->source() != aPage)
        browser->setSource(aPage);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace maplewick
