#include "app/picture/ValueTicks.h"

#include <algorithm>
#include <cmath>

namespace maplewick {
namespace {

// Qt Charts shortens a value label that is higher than its share of the axis
// less twice its label padding of 4 pixels; a little more keeps the labels
// apart.
constexpr qreal kSpaceAroundLabel = 2 * 4 + 4;
constexpr int kMostTicks = 11;
// Rounding slack when a bound is a whole number of steps.
constexpr qreal kSlack = 1e-9;

int decimalsOf(qreal aStep) {
    return std::max(0, int(-std::floor(std::log10(aStep) + kSlack)));
}

} // namespace

int TicksThatFit(qreal aAxisHeight, qreal aLabelHeight) {
    if (!(aAxisHeight > 0) || !(aLabelHeight > 0))
        return 2;
    return std::clamp(int(aAxisHeight / (aLabelHeight + kSpaceAroundLabel)), 2, kMostTicks);
}

TValueTicks NiceValueTicks(qreal aLow, qreal aHigh, int aMaxTicks) {
    if (!std::isfinite(aLow) || !std::isfinite(aHigh) || !(aHigh > aLow))
        return {aLow, aHigh, 2, 0};
    // Round ticks around 0 need three: -10, 0 and 10 for -6 to 4.
    const int maxTicks = std::max(3, aMaxTicks);
    qreal magnitude = std::pow(10.0, std::floor(std::log10((aHigh - aLow) / (maxTicks - 1))));
    for (int power = 0; power < 4; ++power, magnitude *= 10) {
        for (const qreal factor : {1.0, 2.0, 5.0}) {
            const qreal step = factor * magnitude;
            const qreal first = std::floor(aLow / step + kSlack);
            const qreal last = std::max(first + 1, std::ceil(aHigh / step - kSlack));
            const int count = int(std::lround(last - first)) + 1;
            if (count <= maxTicks)
                return {first * step, last * step, count, decimalsOf(step)};
        }
    }
    return {aLow, aHigh, 2, 0}; // not reached for finite bounds
}

} // namespace maplewick
