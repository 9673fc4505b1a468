#pragma once

// The rows of the backups window's list: each backup's date and size at
// once, its figures as they are summarised. A model, so that a list of
// thousands of backups is filled in one go and a summary that arrives
// changes its row's cells only.

#include "backups/BackupFiles.h"
#include "backups/BackupScanner.h"
#include "backups/BackupSummary.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace maplewick {

// What a row's figures show until they are summarised.
inline const QString kReadingText = QStringLiteral("reading...");

class TBackupsListModel : public QAbstractTableModel {
public:
    enum TColumn { kDate, kSize, kFilledDays, kLastFilledDay, kState, kColumnCount };

    explicit TBackupsListModel(QObject *aParent = nullptr);

    // The rows become aBackups, none summarised yet.
    void SetBackups(std::vector<TBackupFile> aBackups);
    const std::vector<TBackupFile> &Backups() const { return fBackups; }

    // A row's figures; a row keeps the first it is given (a backup read
    // when chosen is not overwritten by the scanner's older look at it).
    void SetSummary(int aRow, const TBackupSummary &aSummary);
    // The scanner's summaries, one change of the rows they span.
    void SetSummaries(const std::vector<TBackupScanner::TResult> &aResults);
    bool Summarised(int aRow) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;

    // What a cell shows.
    QString Text(int aRow, int aColumn) const;

private:
    bool Take(int aRow, const TBackupSummary &aSummary);

    std::vector<TBackupFile> fBackups;
    std::vector<std::optional<TBackupSummary>> fSummaries;
};

} // namespace maplewick
