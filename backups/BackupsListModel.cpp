#include "backups/BackupsListModel.h"

#include "common/DateTexts.h"

#include <QLocale>

#include <algorithm>

namespace maplewick {

TBackupsListModel::TBackupsListModel(QObject *aParent) : QAbstractTableModel(aParent) {}

void TBackupsListModel::SetBackups(std::vector<TBackupFile> aBackups) {
    beginResetModel();
    fBackups = std::move(aBackups);
    fSummaries.assign(fBackups.size(), std::nullopt);
    endResetModel();
}

bool TBackupsListModel::Take(int aRow, const TBackupSummary &aSummary) {
    if (aRow < 0 || size_t(aRow) >= fSummaries.size() || fSummaries[size_t(aRow)])
        return false;
    fSummaries[size_t(aRow)] = aSummary;
    return true;
}

void TBackupsListModel::SetSummary(int aRow, const TBackupSummary &aSummary) {
    if (Take(aRow, aSummary))
        emit dataChanged(index(aRow, kFilledDays), index(aRow, kState));
}

void TBackupsListModel::SetSummaries(const std::vector<TBackupScanner::TResult> &aResults) {
    int first = rowCount();
    int last = -1;
    for (const TBackupScanner::TResult &result : aResults) {
        const int row = int(result.index);
        if (Take(row, result.summary)) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    if (last >= first)
        emit dataChanged(index(first, kFilledDays), index(last, kState));
}

bool TBackupsListModel::Summarised(int aRow) const {
    return aRow >= 0 && size_t(aRow) < fSummaries.size() && fSummaries[size_t(aRow)].has_value();
}

int TBackupsListModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : int(fBackups.size());
}

int TBackupsListModel::columnCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : kColumnCount;
}

QString TBackupsListModel::Text(int aRow, int aColumn) const {
    const TBackupFile &backup = fBackups[size_t(aRow)];
    const std::optional<TBackupSummary> &summary = fSummaries[size_t(aRow)];
    switch (aColumn) {
    case kDate:
        return LongDateText(backup.date);
    case kSize:
        return QLocale().formattedDataSize(backup.size);
    default:
        break;
    }
    if (!summary)
        return kReadingText;
    if (summary->read == TBackupRead::NotAFile)
        return aColumn == kState ? kNotAFileText : QString();
    switch (aColumn) {
    case kFilledDays:
        return QLocale().toString(summary->filledDays);
    case kLastFilledDay:
        return summary->lastFilledDay.isNull() ? QStringLiteral("none")
                                               : LongDateText(summary->lastFilledDay);
    case kState:
        return summary->Readable() ? QStringLiteral("can be read")
                                   : QStringLiteral("damaged (%1)").arg(summary->problem);
    default:
        return {};
    }
}

QVariant TBackupsListModel::data(const QModelIndex &aIndex, int aRole) const {
    if (!aIndex.isValid() || aIndex.row() >= rowCount() || aIndex.column() >= kColumnCount)
        return {};
    if (aRole == Qt::DisplayRole)
        return Text(aIndex.row(), aIndex.column());
    if (aRole == Qt::TextAlignmentRole && (aIndex.column() == kSize || aIndex.column() == kFilledDays))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant TBackupsListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const QStringList captions{QStringLiteral("Date"), QStringLiteral("Size"),
                                      QStringLiteral("Filled days"), QStringLiteral("Last filled day"),
                                      QStringLiteral("State")};
    return captions.value(aSection);
}

} // namespace maplewick
