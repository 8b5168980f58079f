#pragma once

#include "common/u_windowondemand.h"
#include "link/u_controllerwindow.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// Shows a settings export or download as it goes: where it goes, how far it
// got. Stop, Escape and the close box ask it to end between two lines, and like
// every Stop they stop the controllers.
class Tf_transferprogress : public TControllerWindow {
    Q_OBJECT
public:
    explicit Tf_transferprogress(QWidget *parent = nullptr);

    QLabel *lb_target, *lb_step;
    QProgressBar *pgb_transfer;
    QPushButton *btn_stop;

    // Runs the transfer holding the link from start to end, its file questions
    // included; false, with nothing done, while another operation holds it.
    bool Run(const QString &operation, const std::function<void()> &transfer);
    // Shows the window with what the transfer does and where; nothing done yet.
    void Begin(const QString &target, int total);
    void Step(int done, int total);
    void End();
    bool StopRequested() const { return stopRequested; }
    // The stop of a window that has sent the stop character itself (the main
    // window's Escape).
    void RequestStop();

    void btn_stopClick();

protected:
    void reject() override;

private:
    bool stopRequested = false;
};

extern WindowOnDemand<Tf_transferprogress> f_transferprogress;
