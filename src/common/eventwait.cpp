/*
 * Runs a local event loop that a single-shot timer quits after the given time.
 */
#include "common/eventwait.h"

#include <QEventLoop>
#include <QTimer>

void WaitProcessingEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
