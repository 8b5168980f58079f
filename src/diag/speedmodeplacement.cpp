/*
 * Places the speed-mode window right of the main window, bottom edges level, unless that crosses
 * the screen edge.
 */
#include "diag/speedmodeplacement.h"

QPoint SpeedModePosition(const QRect &mainFrame, const QRect &ownFrame, const QSize &screen) {
    const int x = mainFrame.left() + mainFrame.width();
    const int y = mainFrame.top() + mainFrame.height() - ownFrame.height();
    return {x + ownFrame.width() < screen.width() ? x : ownFrame.left(),
            y + ownFrame.height() < screen.height() ? y : ownFrame.top()};
}
