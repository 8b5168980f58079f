#pragma once

#include "common/u_windowondemand.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// Switches the traffic log on; the main window's "Debug" check box then starts it.
class Tf_dbgbtn : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dbgbtn(QWidget *parent = nullptr);

    QCheckBox *cb_tm_stmp;
    QPushButton *btn_ok;
    QPushButton *btn_cncl;

    void FormShow();
    void cb_tm_stmpChange();
    void btn_okClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern WindowOnDemand<Tf_dbgbtn> f_dbgbtn;
