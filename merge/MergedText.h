#pragma once

// Texts of both sides joined by a merge, and the test whether a text already
// holds another as joined parts (so a merge done before is not done again).

#include <QString>

namespace maplewick {

// aOurs, the separator line, aTheirs, each on lines of their own; an empty
// text adds nothing, and a text that already holds the other is kept alone.
QString JoinTexts(const QString &aOurs, const QString &aTheirs);

// aText holds every joined part of aOther (a text is one part, or the parts
// a join put together) among its own parts, and is not aOther itself.
bool HoldsJoined(const QString &aText, const QString &aOther);

} // namespace maplewick
