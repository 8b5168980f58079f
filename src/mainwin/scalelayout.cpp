/*
 * Scales a window's designed control bounds to its current size. Bounds are stored clamped to 16
 * bits, stretched by separate horizontal and vertical factors and rounded half to even.
 * LayoutScaler keeps the last factors so an unchanged size yields nothing; setDesignSize must come
 * before scaleTo.
 */
#include "mainwin/scalelayout.h"

#include <algorithm>
#include <cmath>

namespace {

quint16 Clamp16(int value) {
    return static_cast<quint16>(std::clamp(value, 0, 0xFFFF));
}

} // namespace

DesignBounds DesignBounds::fromRect(const QRect &rect) {
    return {Clamp16(rect.left()), Clamp16(rect.width()), Clamp16(rect.top()),
            Clamp16(rect.height())};
}

int RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5)
        return static_cast<int>(lower);
    if (fraction > 0.5)
        return static_cast<int>(lower + 1.0);
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (lower -3, fmod
    // -1) gives -2.
    return std::fmod(lower, 2.0) == 0.0 ? static_cast<int>(lower) : static_cast<int>(lower + 1.0);
}

QRect ScaleBounds(const DesignBounds &design, double sx, double sy) {
    return QRect(RoundHalfEven(design.left * sx), RoundHalfEven(design.top * sy),
                 RoundHalfEven(design.width * sx), RoundHalfEven(design.height * sy));
}

std::optional<QList<QRect>> LayoutScaler::scaleTo(const QSize &current) {
    if (designSize_.isEmpty())
        return std::nullopt;
    // Example: design width 800 and current width 1000 give sx 1.25, so a left of 10 scales to
    // 12.5 and rounds to 12.
    const double sx = double(current.width()) / designSize_.width();
    const double sy = double(current.height()) / designSize_.height();
    // The last factors start at 1.0, so a first call at exactly the design size returns nothing.
    if (sx == lastSx_ && sy == lastSy_)
        return std::nullopt;
    QList<QRect> scaled;
    scaled.reserve(design_.size());
    for (const DesignBounds &bounds : design_)
        scaled.append(ScaleBounds(bounds, sx, sy));
    lastSx_ = sx;
    lastSy_ = sy;
    return scaled;
}
