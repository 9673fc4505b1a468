#pragma once

// The ticks of a chart's value axis, chosen from the room the plot has: as
// many as fit one label each without eliding it, at round steps (1, 2 or 5
// times a power of ten), with as many decimals as the step needs.

#include <QtGlobal>

namespace maplewick {

struct TValueTicks {
    qreal min = 0;
    qreal max = 1;
    int count = 2;    // ticks from min to max, both included
    int decimals = 0; // of the labels
};

// How many labels of aLabelHeight fit on an axis aAxisHeight high (never
// fewer than 2: an axis shows at least its ends).
int TicksThatFit(qreal aAxisHeight, qreal aLabelHeight);

// The round steps that cover aLow to aHigh with at most aMaxTicks ticks
// (at least three, which round ticks around 0 need).
TValueTicks NiceValueTicks(qreal aLow, qreal aHigh, int aMaxTicks);

} // namespace maplewick
