#include "backups/DayComparison.h"

namespace maplewick {
namespace {

const TDocPart *partOf(const TDocDay *aDay, const QString &aCaption) {
    if (!aDay)
        return nullptr;
    for (const TDocPart &part : aDay->parts) {
        if (PartCaption(part) == aCaption)
            return &part;
    }
    return nullptr;
}

} // namespace

QStringList DifferingParts(const TDocDay *aBackup, const TDocDay *aDiary) {
    QStringList differing;
    const auto compare = [&](const TDocDay *aFrom, const TDocDay *aOther) {
        if (!aFrom)
            return;
        for (const TDocPart &part : aFrom->parts) {
            const QString &caption = PartCaption(part);
            const TDocPart *other = partOf(aOther, caption);
            if ((!other || !(*other == part)) && !differing.contains(caption))
                differing << caption;
        }
    };
    compare(aBackup, aDiary);
    compare(aDiary, aBackup);
    return differing;
}

} // namespace maplewick
