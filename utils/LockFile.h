#pragma once

// A lock file that a running process holds: a regular file made with O_EXCL,
// holding its holder (process id, program, host name, machine id, boot id,
// one a line) and an flock for as long as it is held, the way QLockFile
// writes and holds its locks.
//
// Whatever else is found under the lock's name is looked at without being
// opened to read unless it is a regular file, and never more than a lock can
// hold is read. A lock whose holder no longer holds it, on this host, is
// taken over; so is anything under the lock's name that is no lock (an empty
// or damaged file, one that cannot be read, a symlink, a named pipe). A lock
// of another host is left alone (its flock may not reach here), unless the
// user takes it over (TakeOver).

#include <QString>
#include <QtGlobal>

namespace maplewick {

class TLockFile {
public:
    enum class TResult {
        Held,          // this object holds the lock now
        HeldElsewhere, // a running process holds it
        Blocked,       // something under the lock's name can not be taken over
        NotPossible,   // no lock file can be made there (a read-only folder)
    };

    // Who holds the lock, as its file says (empty when it could not be read).
    struct THolder {
        qint64 fPid = 0;
        QString fProgram;
        QString fHostName;
        bool fOtherHost = false; // the lock names another computer
    };

    // What is in the way when the result is Blocked.
    struct TObstacle {
        bool fFolder = false; // a folder has the lock's name
        QString fError;       // else: why the stale file could not be removed
    };

    explicit TLockFile(const QString &aFileName);
    TLockFile(const TLockFile &) = delete;
    TLockFile &operator=(const TLockFile &) = delete;
    // Releases the lock (its file is removed).
    ~TLockFile();

    TResult TryLock();
    // Takes the lock from another host (once the user agreed): the lock
    // file found is removed, only that one and only while it still names
    // another host and no process here holds it, and this object's lock is
    // made in its place. A lock of this host is never taken: HeldElsewhere.
    TResult TakeOver();
    bool IsHeld() const { return fHandle >= 0; }

    const QString &FileName() const { return fFileName; }
    // After HeldElsewhere: who holds it.
    const THolder &Holder() const { return fHolder; }
    // After Blocked: what is in the way.
    const TObstacle &Obstacle() const { return fObstacle; }

    // What a lock file holds for this process.
    static QByteArray ContentsForThisProcess();

private:
    enum class TFound { Live, Stale, Gone, Blocked, NotPossible };
    TFound Inspect();
    TFound RemoveStale(int aHandle);
    bool Claim(int aHandle);
    void Release();

    QString fFileName;
    QByteArray fNativeName;
    int fHandle = -1;
    THolder fHolder;
    TObstacle fObstacle;
};

} // namespace maplewick
