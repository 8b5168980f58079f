/*
 * A progress window for settings transfers that is driven from outside. Run clears stopRequested
 * and runs the transfer inside runOperation, with Stop as its only control. The transfer calls
 * Begin, then Step for each line and End at the close, and checks StopRequested between lines.
 * Stop sets the flag, disables itself and sends the stop character; RequestStop does only the
 * first two.
 */
#include "transfer/u_transferprogress.h"

#include "common/widgetnames.h"
#include "link/exchange.h"
#include "units/u_dialogparts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_transferprogress> f_transferprogress(&MadeUnderMainWindow<Tf_transferprogress>);

Tf_transferprogress::Tf_transferprogress(QWidget *parent) : TControllerWindow(parent) {
    setObjectName("f_transferprogress");
    setWindowTitle("Settings-Transfer");
    lb_target = Named(new QLabel, "lb_target");
    lb_step = Named(new QLabel, "lb_step");
    pgb_transfer = Named(new QProgressBar, "pgb_transfer");
    pgb_transfer->setTextVisible(false);
    btn_stop =
        Named(new QPushButton("&Stop"), "btn_stop", "Ends the transfer after the line in progress");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lb_target);
    layout->addWidget(pgb_transfer);
    layout->addWidget(lb_step);
    layout->addLayout(ButtonRow({btn_stop}));
    resize(420, 130);

    connect(btn_stop, &QPushButton::clicked, this, &Tf_transferprogress::btn_stopClick);
}

bool Tf_transferprogress::Run(const QString &operation, const std::function<void()> &transfer) {
    return runOperation(operation, {.stops = {btn_stop}}, [this, &transfer] {
        stopRequested = false;
        transfer();
    });
}

void Tf_transferprogress::Begin(const QString &target, int total) {
    lb_target->setText(target);
    Step(0, total);
    show();
    raise();
    activateWindow();
}

void Tf_transferprogress::Step(int done, int total) {
    // A total of 0 still gives the range 0..1, since an empty range would turn the bar into a busy
    // indicator.
    pgb_transfer->setRange(0, std::max(1, total));
    pgb_transfer->setValue(done);
    lb_step->setText(QString("%1 of %2 lines").arg(done).arg(total));
}

void Tf_transferprogress::End() {
    hide();
}

void Tf_transferprogress::RequestStop() {
    stopRequested = true;
    btn_stop->setEnabled(false);
}

void Tf_transferprogress::btn_stopClick() {
    RequestStop();
    SendStopCharacter();
}

// Escape and the close box stop the transfer; the window goes when it has ended.
void Tf_transferprogress::reject() {
    // Once a stop has been requested, or while the window is hidden, Escape does nothing, and this
    // reject never closes the window.
    if (isVisible() && !stopRequested)
        btn_stopClick();
}
