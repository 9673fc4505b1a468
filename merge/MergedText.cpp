#include "merge/MergedText.h"

#include "merge/DiaryMerge.h"

#include <QStringList>

namespace maplewick {
namespace {

const QString &joint() {
    static const QString text = QLatin1Char('\n') + kMergeSeparatorLine + QLatin1Char('\n');
    return text;
}

} // namespace

QString JoinTexts(const QString &aOurs, const QString &aTheirs) {
    if (aTheirs.isEmpty() || aOurs == aTheirs || HoldsJoined(aOurs, aTheirs))
        return aOurs;
    if (aOurs.isEmpty() || HoldsJoined(aTheirs, aOurs))
        return aTheirs;
    return aOurs + joint() + aTheirs;
}

bool HoldsJoined(const QString &aText, const QString &aOther) {
    if (aOther.isEmpty() || aText.size() <= aOther.size() || !aText.contains(joint()))
        return false;
    const QStringList parts = aText.split(joint());
    const QStringList otherParts = aOther.split(joint());
    for (const QString &part : otherParts) {
        if (!parts.contains(part))
            return false;
    }
    return true;
}

} // namespace maplewick
