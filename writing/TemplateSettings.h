#pragma once

// The day templates in the user's settings: each template as the bytes of a
// diary of its one day, so every field and entry is kept as a diary keeps it.

#include "writing/DayTemplate.h"

#include <QString>

namespace maplewick {

// The templates stored under aKey. A template that can not be read is left
// empty, its bytes kept aside under another value, and named in aProblem,
// when given.
TDayTemplates ReadDayTemplates(const QString &aKey, QString *aProblem = nullptr);
// False when the settings can not be written.
bool StoreDayTemplates(const QString &aKey, const TDayTemplates &aTemplates);

} // namespace maplewick
