#pragma once

#include "common/u_windowondemand.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// Step and decimal places of the main window's target field. The typed step is
// stored at once; "&Cancel" (or closing) puts back the step found on opening.
class Tf_chginc : public QDialog {
    Q_OBJECT
public:
    explicit Tf_chginc(QWidget *parent = nullptr);

    QLineEdit *ed_value;
    QSpinBox *spe_decplaces;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    void FormShow();
    void ed_valueChange();
    void btn_okClick();
    void btn_cancelClick();

    void reject() override;

signals:
    // After "&Ok": Units holds the step and decimal places for the target field.
    void targetIncrementChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    double incrementOnShow = 0.0;
};

extern WindowOnDemand<Tf_chginc> f_chginc;
