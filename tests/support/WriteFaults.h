#pragma once

// Write faults for tests. TFailDevice is a buffer that takes a fixed number
// of bytes and then fails, the way a filling disk does: first a short write,
// then errors; its error text is "device full" from the short write on. TFileSizeLimit caps the size of every
// file the process writes (RLIMIT_FSIZE), so a QSaveFile over a real file fails at the byte chosen, through
// the operating system, with no seam in the code under test. Keep a TFileSizeLimit's scope to the one call
// that should fail: the test log may be a file too.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace maplewick::test {

class TFailDevice : public QBuffer {
public:
    explicit TFailDevice(qint64 aLimit) : fLimit(aLimit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char *aData, qint64 aCount) override {
        const qint64 room = fLimit - pos();
        if (aCount > room)
            setErrorString(QStringLiteral("device full"));
        if (room <= 0)
            return -1;
        return QBuffer::writeData(aData, std::min(aCount, room));
    }

private:
    qint64 fLimit;
};

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(qint64 aBytes) {
        // Beyond the limit write() then fails with EFBIG instead of the
        // process being killed.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &fSaved);
        rlimit limit = fSaved;
        limit.rlim_cur = static_cast<rlim_t>(aBytes);
        fActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &fSaved); }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

    bool Active() const { return fActive; }

private:
    rlimit fSaved{};
    bool fActive = false;
};

inline QByteArray FileBytes(const QString &aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString &aFileName, const QByteArray &aBytes) {
    QFile file(aFileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size();
}

// Everything in a folder, hidden files included: a failed save must leave no
// temporary file behind.
inline QStringList FolderEntries(const QString &aFolder) {
    return QDir(aFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

} // namespace maplewick::test
