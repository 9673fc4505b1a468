#include "merge/MergedCopies.h"

#include "utils/mwFileUtils.h"
#include "utils/mwSettings.h"

#include <QDateTime>
#include <QFileInfo>

namespace maplewick {
namespace {

const QString kMergedValue = QStringLiteral("MergedConflictCopies");
// So many merged copies are remembered, over all diaries; the oldest go first.
constexpr qsizetype kMaxEntries = 200;

QString entryOf(const QString &aDiary, const QString &aCopy, const QString &aIdentity) {
    return QFileInfo(aDiary).absoluteFilePath() + u'\t' + QFileInfo(aCopy).absoluteFilePath() + u'\t' +
           aIdentity;
}

QStringList storedEntries() {
    const auto settings = OpenSettingsKey(kSettingsKey);
    return settings ? settings->value(kMergedValue).toStringList() : QStringList();
}

} // namespace

QString CopyIdentity(const QString &aCopy) {
    const QFileInfo file(aCopy);
    if (!file.isFile())
        return {};
    return QString::number(file.size()) + u'\t' + QString::number(file.lastModified().toMSecsSinceEpoch());
}

bool MergedBefore(const QString &aDiary, const QString &aCopy) {
    const QString identity = CopyIdentity(aCopy);
    return !identity.isEmpty() && storedEntries().contains(entryOf(aDiary, aCopy, identity));
}

void RememberMergedCopies(const QString &aDiary, const std::vector<TMergedCopy> &aCopies) {
    if (aCopies.empty())
        return;
    QStringList entries = storedEntries();
    for (const TMergedCopy &copy : aCopies) {
        if (copy.identity.isEmpty())
            continue;
        const QString entry = entryOf(aDiary, copy.fileName, copy.identity);
        entries.removeAll(entry);
        entries.prepend(entry);
    }
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
    if (const auto settings = OpenSettingsKey(kSettingsKey))
        settings->setValue(kMergedValue, entries);
}

} // namespace maplewick
