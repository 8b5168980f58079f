#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Beside the main window: to the right of it, both windows ending on the same
// bottom line. On an axis where that would cross the screen's edge the window
// keeps its own coordinate.
QPoint SpeedModePosition(const QRect &mainFrame, const QRect &ownFrame, const QSize &screen);
