#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "diag/handwheel.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Turns the mouse wheel into a jog wheel for the current axis: each notch over
// the picture is one relative move, taken only once the previous one ended.
class Tf_handwheel : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_handwheel(QWidget *parent = nullptr);

    void FormShow() override;
    void Image1MouseWheelUp();
    void Image1MouseWheelDown();
    void btn_stopallClick();
    void btn_closeClick();
    void FormClose() override;
    // Run by the main window's polling tick while the window is active.
    void tick();
    bool active() const { return Active; }

    QLabel *Image1;
    QDoubleSpinBox *fle_dist;
    QLabel *lb_next;
    QPushButton *btn_stopall, *btn_close;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WheelNotches notches;
    bool Active = false;
};

extern WindowOnDemand<Tf_handwheel> f_handwheel;
