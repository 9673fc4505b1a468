#include "common/HeldDiaryLink.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace maplewick {
namespace {

// The request, "show" and the diary's path, ends with a NUL (a path holds
// none); the answer is a line.
const QByteArray kShowRequest = QByteArrayLiteral("show ");
const QByteArray kShownAnswer = QByteArrayLiteral("shown\n");
// Longer requests are no requests of ours.
constexpr qsizetype kLongestRequest = qsizetype{64} * 1024;
// The hash's first hex digits in the socket's name: short enough for the
// length a socket's path may have.
constexpr qsizetype kHashDigits = 16;

// aFileName with its symlinks followed, for a file that is not there yet
// (Save As) those of its folder.
QString diaryPath(const QString &aFileName) {
    const QFileInfo file(aFileName);
    QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

QByteArray requestFor(const QString &aDiary) {
    return kShowRequest + aDiary.toUtf8() + '\0';
}

} // namespace

THeldDiaryServer::THeldDiaryServer(QObject *aParent) : QObject(aParent), fServer(new QLocalServer(this)) {
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(fServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = fServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(*socket); });
        }
    });
}

THeldDiaryServer::~THeldDiaryServer() = default;

void THeldDiaryServer::Follow(TDiaryLock::TResult aTaken, const QString &aFileName) {
    // Refused: the window keeps the diary it had, and answers for it still.
    if (aTaken == TDiaryLock::TResult::HeldElsewhere || aTaken == TDiaryLock::TResult::Blocked)
        return;
    Stop();
    if (aTaken != TDiaryLock::TResult::Held)
        return;
    const QString name = HeldDiarySocketName(aFileName);
    if (name.isEmpty())
        return;
    // A socket that is there already was left by a window that was killed:
    // this window holds the lock now.
    if (!fServer->listen(name) && (fServer->serverError() != QAbstractSocket::AddressInUseError ||
                                   !QLocalServer::removeServer(name) || !fServer->listen(name)))
        return; // unreachable: those who ask are told that the diary is open here
    fDiary = diaryPath(aFileName);
}

void THeldDiaryServer::Stop() {
    fServer->close(); // removes the socket
    fDiary.clear();
}

void THeldDiaryServer::Answer(QLocalSocket &aSocket) {
    const QByteArray request = aSocket.peek(kLongestRequest);
    const qsizetype end = request.indexOf('\0');
    if (end < 0) {
        if (request.size() >= kLongestRequest)
            aSocket.abort();
        return; // the rest is still on its way
    }
    aSocket.read(end + 1);
    if (fDiary.isEmpty() || request.left(end + 1) != requestFor(fDiary)) {
        aSocket.disconnectFromServer();
        return;
    }
    emit ShowRequested();
    aSocket.write(kShownAnswer);
    aSocket.disconnectFromServer();
}

bool AskHolderToShow(const QString &aFileName, int aTimeoutMs) {
    const QString name = HeldDiarySocketName(aFileName);
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    QEventLoop loop;
    QByteArray answer;
    bool done = false;
    const auto finish = [&] {
        done = true;
        loop.quit();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop,
                     [&] { socket.write(requestFor(diaryPath(aFileName))); });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        answer += socket.read(kShownAnswer.size() - answer.size());
        if (answer.size() == kShownAnswer.size())
            finish();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, finish);
    QTimer::singleShot(aTimeoutMs, &loop, finish);
    socket.connectToServer(name);
    if (!done && socket.state() != QLocalSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // What came with the holder's goodbye.
    if (socket.isReadable())
        answer += socket.read(kShownAnswer.size() - answer.size());
    return answer == kShownAnswer;
}

QString HeldDiarySocketName(const QString &aFileName) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QByteArray hash =
        QCryptographicHash::hash(diaryPath(aFileName).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(runtime).filePath(QStringLiteral("maplewick-") + QString::fromLatin1(hash.left(kHashDigits)));
}

void BringToFront(QWidget &aWindow) {
    if (aWindow.isMinimized())
        aWindow.setWindowState(aWindow.windowState() & ~Qt::WindowMinimized);
    aWindow.show();
    aWindow.raise();
    aWindow.activateWindow();
    if (QWidget *question = QApplication::activeModalWidget(); question && question->window() != &aWindow) {
        question->raise();
        question->activateWindow();
    }
}

} // namespace maplewick
