#include "backups/BackupSummary.h"

#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"
#include "model/FilledDays.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maplewick {
namespace {

// A file whose reads fail once the flag is set, so that the reader stops.
class TCancellableFile : public QFile {
public:
    TCancellableFile(const QString &aFileName, const std::atomic<bool> *aCancel)
        : QFile(aFileName), fCancel(aCancel) {}

protected:
    qint64 readData(char *aData, qint64 aMax) override {
        if (fCancel && fCancel->load())
            return -1;
        return QFile::readData(aData, aMax);
    }

private:
    const std::atomic<bool> *fCancel;
};

// Opens aFile's name for reading when it is a regular file, without
// following a link and without waiting: lstat() keeps a pipe or a device
// from being opened at all, O_NONBLOCK keeps one swapped in meanwhile from
// blocking the open, and fstat() checks what was opened.
TBackupRead openRegularFile(QFile &aFile, QString &aProblem) {
    const QByteArray name = QFile::encodeName(aFile.fileName());
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        aProblem = qt_error_string(errno);
        return TBackupRead::Damaged;
    }
    if (!S_ISREG(info.st_mode)) {
        aProblem = kNotAFileText;
        return TBackupRead::NotAFile;
    }
    const int descriptor =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        aProblem = error == ELOOP ? kNotAFileText : qt_error_string(error);
        return error == ELOOP ? TBackupRead::NotAFile : TBackupRead::Damaged;
    }
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        aProblem = kNotAFileText;
        return TBackupRead::NotAFile;
    }
    // O_NONBLOCK does nothing to reads of a regular file; it stays.
    if (!aFile.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        aProblem = aFile.errorString();
        return TBackupRead::Damaged;
    }
    return TBackupRead::Whole;
}

} // namespace

TBackupSummary SummariseDiary(const TDiary &aDiary, TBackupRead aRead, const QString &aProblem) {
    TBackupSummary summary{aRead, aProblem, 0, {}};
    for (const auto &day : aDiary.fDB) {
        if (!IsDayFilled(*day))
            continue;
        ++summary.filledDays;
        const QDate date = ToQDate(day->fDate);
        if (date.isValid() && (summary.lastFilledDay.isNull() || date > summary.lastFilledDay))
            summary.lastFilledDay = date;
    }
    return summary;
}

TBackupRead ReadBackup(const QString &aFileName, TDiary &aDiary, QString &aProblem,
                       const std::atomic<bool> *aCancel) {
    aProblem.clear();
    TCancellableFile file(aFileName, aCancel);
    if (const TBackupRead opened = openRegularFile(file, aProblem); opened != TBackupRead::Whole)
        return opened;
    if (file.size() == 0) {
        aProblem = QStringLiteral("the file is empty");
        return TBackupRead::Damaged;
    }
    if (ReadDiary(file, aDiary, &aProblem))
        return TBackupRead::Whole;
    if (aCancel && aCancel->load())
        aProblem = QStringLiteral("not read");
    return TBackupRead::Damaged;
}

TBackupSummary SummariseBackup(const QString &aFileName, const std::atomic<bool> *aCancel) {
    TDiary diary;
    QString problem;
    const TBackupRead read = ReadBackup(aFileName, diary, problem, aCancel);
    return SummariseDiary(diary, read, problem);
}

} // namespace maplewick
