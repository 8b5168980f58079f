#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "link/linkstate.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Computes the group address that reaches several axes at once.
class Tf_calc : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_calc(QWidget *parent = nullptr);

    QGroupBox *chg_axis;
    PerAxis<QCheckBox *> axisItems{}; // index = axis number; 0 unused
    QLineEdit *ed_rslt;
    QCheckBox *chk_knownctrl;
    QPushButton *btn_close;

    void FormShow() override;
    void chg_axisItemClick();
    void chk_knownctrlChange();

private:
    void uncheckAll();
};

extern WindowOnDemand<Tf_calc> f_calc;
