#include "app/main/SafeSave.h"

#include "model/DiaryWriter.h"
#include "model/MWError.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace maplewick {

namespace {

// A backup file moved out of MakeBackup's way for the time of the write:
// put back when the write fails, deleted when it succeeds.
class TSetAside {
public:
    explicit TSetAside(const QString &aFileName) : fFileName(aFileName) {
        if (!QFileInfo::exists(aFileName))
            return;
        for (int i = 0; i < 100 && !fHeld; ++i) {
            const QString holder =
                aFileName + QStringLiteral(".saving") + (i ? QString::number(i) : QString());
            if (!QFileInfo::exists(holder) && QFile::rename(aFileName, holder))
                fHeld = holder;
        }
    }
    void PutBack() const {
        if (!fHeld)
            return;
        QFile::remove(fFileName);
        QFile::rename(*fHeld, fFileName);
    }
    void Discard() const {
        if (fHeld)
            QFile::remove(*fHeld);
    }

private:
    QString fFileName;
    std::optional<QString> fHeld;
};

} // namespace

void WriteDiaryWithBackup(const QString &aFileName, const TDiary &aDiary, int aMaxBackup,
                          const TBackupEnvironment &aEnvironment, bool &aExistedBeforeWrite) {
    const TDateTime now = aEnvironment.now();
    const QString todaysBackup = TMWFileUtils::BackupFileName(aFileName, now);
    const bool hadFile = QFileInfo::exists(aFileName);
    // MakeBackup deletes these two; keep them until the new file is written.
    const TSetAside expired(TMWFileUtils::BackupFileName(aFileName, now - aMaxBackup));
    const TSetAside earlierToday(todaysBackup);

    TBackupEnvironment environment = aEnvironment;
    environment.now = [now] { return now; }; // both backup names of one save use one date
    TMWFileUtils::MakeBackup(aFileName, aMaxBackup, environment);
    aExistedBeforeWrite = QFileInfo::exists(aFileName);
    try {
        WriteDiaryFile(aFileName, aDiary);
    } catch (const Error &) {
        // The writer leaves no file behind; give the previous one back its name.
        if (hadFile && !QFileInfo::exists(aFileName) && !QFile::rename(todaysBackup, aFileName) &&
            !QFile::copy(todaysBackup, aFileName))
            throw;
        earlierToday.PutBack();
        expired.PutBack();
        throw;
    }
    earlierToday.Discard();
    expired.Discard();
}

} // namespace maplewick
