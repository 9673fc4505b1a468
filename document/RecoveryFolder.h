#pragma once

// The folder crash recovery keeps its files in, the program's own: made 0700
// and used only when it is a real folder of the user's. What has its name but
// is no folder (a symlink, a file) is set aside and replaced by a folder; a
// folder that others may write into is made the user's alone again, and what
// others put into it is set aside unread. Every file operation goes through
// the folder's open handle: a file is written under a fresh name that is then
// renamed into place (replacing a symlink, never writing through one), and
// read only when it is a regular file of the user's.

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace maplewick {

// $XDG_STATE_HOME/Orvalen/Maplewick/recovery (~/.local/state when unset).
QString RecoveryFolder();

class TRecoveryFolder {
public:
    // The folder, made and checked; nullptr when it can not be used, and then
    // aProblem (when given) says why in words.
    static std::shared_ptr<const TRecoveryFolder> Open(QString *aProblem = nullptr);

    TRecoveryFolder(int aHandle, const QString &aPath) : fHandle(aHandle), fPath(aPath) {}
    TRecoveryFolder(const TRecoveryFolder &) = delete;
    TRecoveryFolder &operator=(const TRecoveryFolder &) = delete;
    ~TRecoveryFolder();

    const QString &Path() const { return fPath; }
    QString FilePath(const QString &aName) const { return fPath + u'/' + aName; }

    // The regular files of the user's whose names end with aSuffix, the most
    // recently written first.
    QStringList Files(const QString &aSuffix) const;
    // A regular file of the user's has the name aName.
    bool HasFile(const QString &aName) const;
    QDateTime WrittenAt(const QString &aName) const;

    // Replaces the file aName by what aWrite writes (atomically, synced).
    // Throws TFileError.
    void Write(const QString &aName, const std::function<void(QIODevice &)> &aWrite) const;
    // Opens aName to read into aFile; false when it is no regular file of the
    // user's (nothing else is ever opened).
    bool OpenToRead(const QString &aName, QFile &aFile) const;
    void Remove(const QString &aName) const;
    // Renames aName to aNewName, replacing a file of that name.
    bool Rename(const QString &aName, const QString &aNewName) const;

private:
    int fHandle;
    QString fPath;
};

} // namespace maplewick
