#include "mainwin/u_waittime.h"

#include "common/colours.h"
#include "common/eventwait.h"
#include "common/widgetnames.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int Steps = 100;
// A dialog owned by another window starts as small as a child widget; the size is
// given here so that the first show does not depend on when the layout settles.
constexpr int DesignWidth = 300;
constexpr int DesignHeight = 50;
} // namespace

WindowOnDemand<Tf_waittime> f_waittime(&MadeUnderMainWindow<Tf_waittime>);

Tf_waittime::Tf_waittime(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_waittime");
    setWindowTitle("Waiting-Period");
    // The main window keeps the keyboard during the wait, so Escape stops the
    // controllers there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    pgb_time = Named(new QProgressBar, "pgb_time");
    pgb_time->setRange(1, Steps);
    pgb_time->setValue(1);
    pgb_time->setTextVisible(false);
    (new QVBoxLayout(this))->addWidget(pgb_time);
    resize(DesignWidth, DesignHeight);
}

void Tf_waittime::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        emit stopRequested();
    else
        QDialog::keyPressEvent(event);
}

void Tf_waittime::FormShow() {
    PaintProgressBar(pgb_time, Colour::Lime);
}

void Tf_waittime::runFor(const QString &caption, int seconds) {
    setWindowTitle(caption);
    show();
    PaintProgressBar(pgb_time, Colour::Lime);
    for (int step = 1; step <= Steps; ++step) {
        WaitProcessingEvents(seconds * 1000 / Steps);
        pgb_time->setValue(step);
    }
    hide();
}
