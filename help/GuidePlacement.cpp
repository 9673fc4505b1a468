#include "help/GuidePlacement.h"

#include <algorithm>
#include <array>

namespace maplewick {
namespace {

enum class TSide { Right, Left, Below, Above };

bool horizontal(TSide aSide) {
    return aSide == TSide::Right || aSide == TSide::Left;
}

// The free space between the main window and the area's edge on aSide.
int roomOn(TSide aSide, const QRect &aMain, const QRect &aArea) {
    int room = 0;
    switch (aSide) {
    case TSide::Right:
        room = aArea.right() - aMain.right();
        break;
    case TSide::Left:
        room = aMain.left() - aArea.left();
        break;
    case TSide::Below:
        room = aArea.bottom() - aMain.bottom();
        break;
    case TSide::Above:
        room = aMain.top() - aArea.top();
        break;
    }
    return std::max(room, 0);
}

// A frame of aSize against aMain on aSide, level with its top or left edge
// as far as the area lets it be.
QRect against(TSide aSide, const QRect &aMain, const QRect &aArea, QSize aSize) {
    const int left = std::clamp(aMain.left(), aArea.left(), aArea.right() + 1 - aSize.width());
    const int top = std::clamp(aMain.top(), aArea.top(), aArea.bottom() + 1 - aSize.height());
    switch (aSide) {
    case TSide::Right:
        return {QPoint(aMain.right() + 1, top), aSize};
    case TSide::Left:
        return {QPoint(aMain.left() - aSize.width(), top), aSize};
    case TSide::Below:
        return {QPoint(left, aMain.bottom() + 1), aSize};
    case TSide::Above:
        return {QPoint(left, aMain.top() - aSize.height()), aSize};
    }
    return {};
}

} // namespace

QRect GuideFrameBeside(const QRect &aMain, const QRect &aArea, QSize aWanted, QSize aSmallest) {
    const QSize wanted = aWanted.boundedTo(aArea.size());
    const QSize smallest = aSmallest.boundedTo(wanted);
    constexpr std::array kSides = {TSide::Right, TSide::Left, TSide::Below, TSide::Above};
    for (const TSide side : kSides)
        if (roomOn(side, aMain, aArea) >= (horizontal(side) ? wanted.width() : wanted.height()))
            return against(side, aMain, aArea, wanted);

    // No side has room for all of it: the side where it keeps the most.
    QRect best;
    qint64 bestArea = 0;
    for (const TSide side : kSides) {
        const int room = roomOn(side, aMain, aArea);
        QSize size = wanted;
        if (horizontal(side)) {
            if (room < smallest.width())
                continue;
            size.setWidth(room);
        } else {
            if (room < smallest.height())
                continue;
            size.setHeight(room);
        }
        if (const qint64 area = qint64(size.width()) * size.height(); area > bestArea) {
            bestArea = area;
            best = against(side, aMain, aArea, size);
        }
    }
    if (!best.isNull())
        return best;

    // No room anywhere: over the main window at the area's edge.
    const bool right = roomOn(TSide::Right, aMain, aArea) >= roomOn(TSide::Left, aMain, aArea);
    const int top = std::clamp(aMain.top(), aArea.top(), aArea.bottom() + 1 - wanted.height());
    const int left = right ? aArea.right() + 1 - wanted.width() : aArea.left();
    return {QPoint(left, top), wanted};
}

} // namespace maplewick
