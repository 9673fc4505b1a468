#include "backups/BackupSummary.h"

#include "app/main/FilledDays.h"
#include "model/DateTimeConv.h"
#include "model/DiaryReader.h"

#include <QFile>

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

} // namespace

TBackupSummary SummariseDiary(const TDiary &aDiary, bool aReadable, const QString &aProblem) {
    TBackupSummary summary{aReadable, aProblem, 0, {}};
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

bool ReadBackup(const QString &aFileName, TDiary &aDiary, QString &aProblem,
                const std::atomic<bool> *aCancel) {
    aProblem.clear();
    TCancellableFile file(aFileName, aCancel);
    if (!file.open(QIODevice::ReadOnly)) {
        aProblem = file.errorString();
        return false;
    }
    if (file.size() == 0) {
        aProblem = QStringLiteral("the file is empty");
        return false;
    }
    if (ReadDiary(file, aDiary, &aProblem))
        return true;
    if (aCancel && aCancel->load())
        aProblem = QStringLiteral("not read");
    return false;
}

TBackupSummary SummariseBackup(const QString &aFileName, const std::atomic<bool> *aCancel) {
    TDiary diary;
    QString problem;
    const bool readable = ReadBackup(aFileName, diary, problem, aCancel);
    return SummariseDiary(diary, readable, problem);
}

} // namespace maplewick
