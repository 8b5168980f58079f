#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "link/linkstate.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// Per-axis factors between controller units and stage units. The dialog edits a
// private copy; only "&Ok" writes it back.
class Tf_scale : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_scale(QWidget *parent = nullptr);

    QSpinBox *spe_axis;
    QLineEdit *ed_scalefac;
    QLabel *lb_c_pth, *lb_s_pth;
    QLabel *lb_c_pos, *lb_s_pos;
    QLabel *lb_c_vel, *lb_s_vel;
    QPlainTextEdit *mm_scale;
    QPushButton *btn_clear;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    // Chooses the dialog's axis before it is shown, without asking the controller.
    void SetAxis(int axis);
    double FactorInDialog(int axis) const { return factors.at(size_t(axis)); }

    void FormShow() override;
    void UpdateInformation();
    void ed_scalefacChange();
    void spe_axisChange();
    // Enter with an axis number from 1 to LastAxis selects it; true when the key was used.
    bool spe_axisKeyDown(int key);
    void btn_clearClick();
    void btn_okClick();

signals:
    // After "&Ok" wrote the factors back and rebuilt the position formats.
    void scaleFactorsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLayout *buildInformation();
    void showFactor();
    void markFactorField(bool usable);

    PerAxis<double> factors{};
};

extern WindowOnDemand<Tf_scale> f_scale;
