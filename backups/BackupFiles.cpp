#include "backups/BackupFiles.h"

#include "model/DateTimeConv.h"
#include "utils/mwFileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace maplewick {
namespace {

// The days the date pickers and calendars can show: a backup dated outside
// them could never be looked up by its day.
const QDate kFirstDate(1, 1, 1);
const QDate kLastDate(9999, 12, 31);

} // namespace

std::optional<QDate> BackupDateOf(const QString &aDiaryFileName, const QString &aCandidate) {
    const QString diaryName = QFileInfo(aDiaryFileName).fileName();
    const QString name = QFileInfo(aCandidate).fileName();
    if (!name.endsWith(QStringLiteral("--") + diaryName))
        return std::nullopt;
    static const QRegularExpression datePart(QStringLiteral("^(\\d+)-(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch match = datePart.match(name.chopped(diaryName.size() + 2));
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The save's own rule decides: it writes the year without leading zeros.
    if (!date.isValid() || date < kFirstDate || date > kLastDate ||
        TMWFileUtils::BackupFileName(aDiaryFileName, FromQDate(date)) !=
            QFileInfo(aDiaryFileName).absolutePath() + u'/' + name)
        return std::nullopt;
    return date;
}

std::vector<TBackupFile> FindBackups(const QString &aDiaryFileName) {
    const QFileInfo diary(aDiaryFileName);
    QDir folder = diary.absoluteDir();
    const QString diaryPath = diary.absoluteFilePath();
    std::vector<TBackupFile> backups;
    // Only names that end like a backup's are looked at more closely.
    const QFileInfoList candidates = folder.entryInfoList({QStringLiteral("*--") + diary.fileName()},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (candidate.fileName().compare(diary.fileName()) == 0)
            continue;
        if (const std::optional<QDate> date = BackupDateOf(diaryPath, candidate.absoluteFilePath()))
            backups.push_back({candidate.absoluteFilePath(), *date, candidate.size()});
    }
    std::sort(backups.begin(), backups.end(),
              [](const TBackupFile &a, const TBackupFile &b) { return a.date > b.date; });
    return backups;
}

} // namespace maplewick
