#include "utils/DiaryFolder.h"

#include "utils/mwSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace maplewick {

namespace {

const QString kDiaryFolderValue = QStringLiteral("DiaryFolder");

} // namespace

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString NewDiaryFolder(const QString &aSettingsKey) {
    if (const auto settings = OpenSettingsKey(aSettingsKey)) {
        QString chosen = settings->value(kDiaryFolderValue).toString();
        if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
            return chosen;
    }
    const QString documents = DocumentsFolder();
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void StoreNewDiaryFolder(const QString &aSettingsKey, const QString &aFolder) {
    if (const auto settings = OpenSettingsKey(aSettingsKey))
        settings->setValue(kDiaryFolderValue, aFolder);
}

bool NoSettingsYet(const QString &aSettingsKey) {
    const auto settings = OpenSettingsKey(aSettingsKey);
    return settings && settings->allKeys().isEmpty();
}

} // namespace maplewick
