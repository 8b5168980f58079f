#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLabel;
class QPushButton;
class QTimer;

// Counts down the seconds of a "delay " line of a running command list. It
// reports through ListShared.DialogStop: Skip and the end of the count go on;
// Stop, Escape and the close box stop the list.
class Tf_delay : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_delay(QWidget *parent = nullptr);

    void FormShow() override;
    void Timer1Timer();
    void btn_skipClick();
    void btn_stopClick();

    QLabel *lbl_time;
    QPushButton *btn_skip, *btn_stop;
    QTimer *Timer1;

protected:
    void FormClose() override;

private:
    void closeWith(bool stopList);
};

extern WindowOnDemand<Tf_delay> f_delay;
