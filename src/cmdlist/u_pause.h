#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QLabel;
class QPushButton;

// Holds a running command list until the operator goes on (Ok) or stops it
// (Cancel, Escape, the close box); the answer is ListShared.DialogStop.
class Tf_pause : public QDialog {
    Q_OBJECT
public:
    explicit Tf_pause(QWidget *parent = nullptr);

    void FormShow();
    void btn_okClick();
    void btn_cancelClick();

    QLabel *lb_hnt;
    QPushButton *btn_ok, *btn_cancel;

protected:
    void showEvent(QShowEvent *event) override;
};

extern WindowOnDemand<Tf_pause> f_pause;
