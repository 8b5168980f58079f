#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLineEdit;
class QPushButton;

// Names of the linear and the rotation unit. The axis the dialog was opened for
// keeps its kind of unit under the new names; other axes keep their unit names.
class Tf_system : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_system(QWidget *parent = nullptr);

    QLineEdit *ed_linear;
    QLineEdit *ed_rot;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    // The main window's current axis, chosen before the dialog is shown.
    void SetAxis(int axis) { currentAxis = axis; }

    void FormShow() override;
    void btn_okClick();

signals:
    // After "&Ok" renamed the units; the unit label may need the new name.
    void unitsChanged();

private:
    int currentAxis = 1;
    bool axisWasLinear = false;
};

extern WindowOnDemand<Tf_system> f_system;
