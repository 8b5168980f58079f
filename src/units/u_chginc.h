#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// Step and decimal places of the main window's target field. The typed step is
// stored at once; "&Cancel" (or closing) puts back the step found on opening.
class Tf_chginc : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_chginc(QWidget *parent = nullptr);

    QLineEdit *ed_value;
    QSpinBox *spe_decplaces;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    void FormShow() override;
    void ed_valueChange();
    void btn_okClick();
    void btn_cancelClick();

    void reject() override;

signals:
    // After "&Ok": Units holds the step and decimal places for the target field.
    void targetIncrementChanged();

private:
    double incrementOnShow = 0.0;
};

extern WindowOnDemand<Tf_chginc> f_chginc;
