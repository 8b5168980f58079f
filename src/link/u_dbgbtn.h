#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QCheckBox;
class QPushButton;

// Switches the traffic log on; the main window's "Debug" check box then starts it.
class Tf_dbgbtn : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_dbgbtn(QWidget *parent = nullptr);

    QCheckBox *cb_tm_stmp;
    QPushButton *btn_ok;
    QPushButton *btn_cncl;

    void FormShow() override;
    void cb_tm_stmpChange();
    void btn_okClick();
};

extern WindowOnDemand<Tf_dbgbtn> f_dbgbtn;
