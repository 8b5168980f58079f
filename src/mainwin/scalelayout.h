#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <optional>

// A control's bounds as the window was designed. Kept as unsigned 16-bit values,
// as the layout record always has been.
struct DesignBounds {
    quint16 left = 0;
    quint16 width = 0;
    quint16 top = 0;
    quint16 height = 0;

    // Values outside 0..65535 are clamped rather than wrapped, so a control placed
    // partly off the form does not jump to the far right.
    static DesignBounds fromRect(const QRect &rect);

    bool operator==(const DesignBounds &) const = default;
};

// Rounds to the nearest integer, halves to the even neighbour, whatever the
// floating-point environment is set to.
int RoundHalfEven(double value);

// The design bounds stretched by sx horizontally and sy vertically.
QRect ScaleBounds(const DesignBounds &design, double sx, double sy);

// Remembers the design size, the design bounds of the window's direct children in
// control order, and the factors last applied, so that a resize event that does not
// change the factors costs nothing.
class LayoutScaler {
public:
    void setDesignSize(const QSize &size) { designSize_ = size; }
    void addControl(const DesignBounds &bounds) { design_.append(bounds); }
    void clear() { design_.clear(); }
    const QList<DesignBounds> &controls() const { return design_; }

    // New bounds for every recorded control, in the order they were added, for a
    // window of the given size; nothing when the factors equal the last ones (or the
    // design size is empty). The factors are remembered even with no controls.
    std::optional<QList<QRect>> scaleTo(const QSize &current);

private:
    QSize designSize_;
    QList<DesignBounds> design_;
    double lastSx_ = 1.0;
    double lastSy_ = 1.0;
};
