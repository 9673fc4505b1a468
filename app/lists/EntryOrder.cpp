#include "app/lists/EntryOrder.h"

#include "model/DateTimeConv.h"

#include <cmath>

namespace maplewick {

int TimeOfDaySeconds(TDateTime aTime) {
    return ToQTime(aTime).msecsSinceStartOfDay() / 1000;
}

bool TitleBefore(QStringView aLeft, QStringView aRight) {
    return std::lexicographical_compare(aLeft.utf16(), aLeft.utf16() + aLeft.size(), aRight.utf16(),
                                        aRight.utf16() + aRight.size());
}

bool AmountBefore(double aLeft, double aRight) {
    if (std::isnan(aLeft))
        return false;
    return std::isnan(aRight) || aLeft < aRight;
}

} // namespace maplewick
