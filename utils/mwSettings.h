#pragma once

// The per-user settings under a registry-style key ("Software\Orvalen\Maplewick"):
// the registry key itself on Windows, an INI file in the user's configuration
// folder elsewhere.

#include <QSettings>
#include <QString>

#include <memory>

namespace maplewick {

// Opens the settings stored under aKey, creating them when missing; null when
// they can be neither opened nor created.
std::unique_ptr<QSettings> OpenSettingsKey(const QString &aKey);

} // namespace maplewick
