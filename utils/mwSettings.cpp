#include "utils/mwSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace maplewick {

std::unique_ptr<QSettings> OpenSettingsKey(const QString &aKey) {
#ifdef Q_OS_WIN
    auto settings =
        std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + aKey, QSettings::NativeFormat);
#else
    // "Software\Orvalen\Maplewick" becomes the INI file Orvalen/Maplewick.conf in the user's
    // configuration folder (the file QSettings("Orvalen", "Maplewick") uses on Linux), named
    // explicitly so that no system-wide fallback file is read.
    QStringList parts = QString(aKey).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(u"Software", Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return nullptr;
    const QString fileName = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
                             parts.join(u'/') + QStringLiteral(".conf");

    // Opening a key creates it: make the (possibly empty) file exist.
    if (!QFileInfo::exists(fileName)) {
        if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
            return nullptr;
        if (QFile file(fileName); !file.open(QIODevice::Append))
            return nullptr;
    }
    auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
#endif
    if (settings->status() != QSettings::NoError)
        return nullptr;
    return settings;
}

} // namespace maplewick
