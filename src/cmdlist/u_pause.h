#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLabel;
class QPushButton;

// Holds a running command list until the operator goes on (Ok) or stops it
// (Cancel, Escape, the close box); the answer is ListShared.DialogStop.
class Tf_pause : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_pause(QWidget *parent = nullptr);

    void FormShow() override;
    void btn_okClick();
    void btn_cancelClick();

    QLabel *lb_hnt;
    QPushButton *btn_ok, *btn_cancel;
};

extern WindowOnDemand<Tf_pause> f_pause;
