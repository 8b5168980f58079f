/*
 * Shows a modal countdown for a delay line. FormShow reads ListShared.DelayCounter, a one-second
 * timer lowers it and closes the dialog at zero, and Skip or Stop closes it early. Every way out
 * sets ListShared.DialogStop before the dialog ends, and the caller reads that flag once exec
 * returns. FormClose stops the timer so no tick arrives after the window has gone.
 */
#include "cmdlist/u_delay.h"

#include "cmdlist/listshared.h"
#include "common/colours.h"
#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WindowOnDemand<Tf_delay> f_delay(&MadeUnderMainWindow<Tf_delay>);

namespace {
// One tick per second, so DelayCounter counts down in whole seconds.
constexpr int TickMs = 1000;

QString waitText(int seconds, const char *unit) {
    return QString("Wait for %1 %2").arg(seconds).arg(unit);
}
} // namespace

Tf_delay::Tf_delay(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_delay");
    setWindowTitle("Delay");
    setModal(true);

    lbl_time = Named(new QLabel, "lbl_time");
    btn_skip = Named(new QPushButton("Skip"), "btn_skip");
    btn_stop = Named(new QPushButton("Stop"), "btn_stop");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(TickMs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_time);
    layout->addLayout(ButtonRow({btn_skip, btn_stop}));

    connect(Timer1, &QTimer::timeout, this, &Tf_delay::Timer1Timer);
    connect(btn_skip, &QPushButton::clicked, this, &Tf_delay::btn_skipClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_delay::btn_stopClick);
}

// Until the operator or the count decides, a close means Stop: the safe outcome
// for a motion programme.
void Tf_delay::FormShow() {
    ListShared.DialogStop = true;
    Paint(btn_skip, Colour::Teal);
    Paint(btn_stop, Colour::Teal);
    lbl_time->setText(waitText(ListShared.DelayCounter, "seconds"));
    if (ListShared.DelayCounter > 0) {
        Timer1->start();
    } else {
        // Closing from inside the show would leave the modal loop waiting on a
        // hidden window; the close waits for the loop.
        ListShared.DialogStop = false;
        QTimer::singleShot(0, this, &QDialog::accept);
    }
}

void Tf_delay::Timer1Timer() {
    // qMax keeps the count from going below zero. Example: a count of 3 shows 3, the next ticks
    // show 2 and then 1, and the third tick reaches 0 and closes with DialogStop false, about
    // three seconds after the show.
    ListShared.DelayCounter = qMax(0, ListShared.DelayCounter - 1);
    if (ListShared.DelayCounter == 0)
        closeWith(false);
    else
        lbl_time->setText(waitText(ListShared.DelayCounter, "Seconds"));
}

void Tf_delay::btn_skipClick() {
    closeWith(false);
}

void Tf_delay::btn_stopClick() {
    closeWith(true);
}

// Rejected goes with a stop and Accepted with going on. The flag is set before done, so it is
// final when exec returns.
void Tf_delay::closeWith(bool stopList) {
    ListShared.DialogStop = stopList;
    done(stopList ? Rejected : Accepted);
}

void Tf_delay::FormClose() {
    Timer1->stop();
}
