#pragma once

#include "common/u_windowondemand.h"
#include "link/linkstate.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Computes the group address that reaches several axes at once.
class Tf_calc : public QDialog {
    Q_OBJECT
public:
    explicit Tf_calc(QWidget *parent = nullptr);

    QGroupBox *chg_axis;
    PerAxis<QCheckBox *> axisItems{}; // index = axis number; 0 unused
    QLineEdit *ed_rslt;
    QCheckBox *chk_knownctrl;
    QPushButton *btn_close;

    void FormShow();
    void chg_axisItemClick();
    void chk_knownctrlChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void uncheckAll();
};

extern WindowOnDemand<Tf_calc> f_calc;
