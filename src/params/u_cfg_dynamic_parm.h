#pragma once

#include "common/u_windowondemand.h"
#include "params/u_paramdialog.h"

#include <vector>

class QGroupBox;
class QLabel;

// Velocities, acceleration and deceleration of one axis.
class Tf_cfg_dynamic_parm : public TEditListDialog {
    Q_OBJECT
public:
    explicit Tf_cfg_dynamic_parm(QWidget *parent = nullptr);

    QLineEdit *ed_vel, *ed_acc, *ed_stpdcl, *ed_calin, *ed_calout, *ed_rmin, *ed_rmout;
    QGroupBox *gb_cal, *gb_rm;

protected:
    bool drainsOrvanErrors() const override { return true; }
    // In read and set order, with the commands of the connected type.
    std::vector<EditField> editFields() const override;
    void showAxisUnits() override;

private:
    struct Caption {
        QLabel *label;
        QString text; // before the unit
        QString per;  // after the unit
    };
    QWidget *captioned(QLineEdit *edit, const QString &text, const QString &per);
    std::vector<Caption> captions;
};

extern WindowOnDemand<Tf_cfg_dynamic_parm> f_cfg_dynamic_parm;
