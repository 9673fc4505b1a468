#pragma once

// One window per diary, and the way to it. The window that holds a diary's
// lock (utils/DiaryLock.h) answers on a local socket named after the diary's
// path, in the user's runtime folder, which only the user can reach. A window
// or program that is asked to open that diary asks the holder to show itself
// instead, in Maplewick and in Maplewick Classic alike: both hold the same
// lock, so either shows the other.

#include "utils/DiaryLock.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace maplewick {

class THeldDiaryServer : public QObject {
    Q_OBJECT

public:
    explicit THeldDiaryServer(QObject *aParent = nullptr);
    ~THeldDiaryServer() override;

    // After the window's file guard took aFileName with aTaken: answers for
    // that diary while its lock is held (a socket left by a window that was
    // killed is taken over), for none when no lock could be made, and for the
    // diary before when the lock was refused.
    void Follow(TDiaryLock::TResult aTaken, const QString &aFileName);
    // Answers for no diary (a new diary, the window closed).
    void Stop();

signals:
    // Someone wants to open the diary this window holds.
    void ShowRequested();

private:
    void Answer(QLocalSocket &aSocket);

    QLocalServer *fServer;
    QString fDiary; // the diary answered for, its path as the socket's name has it
};

// How long an asker waits for the holder's answer.
inline constexpr int kHolderAnswerMs = 3000;

// Asks the window that holds the diary aFileName to show itself: true once it
// answered, false when none answers within aTimeoutMs (none serves the diary,
// or the one that does hangs). Meanwhile events are handled, user input
// excepted, so that a window of this process can answer too.
bool AskHolderToShow(const QString &aFileName, int aTimeoutMs = kHolderAnswerMs);

// The socket for the diary aFileName (its path with symlinks followed, hashed),
// in the user's runtime folder; empty when there is no such folder.
QString HeldDiarySocketName(const QString &aFileName);

// Brings aWindow to the front: back from the task bar when minimised, raised
// and activated, and the dialog it shows (a question) above it.
void BringToFront(QWidget &aWindow);

} // namespace maplewick
