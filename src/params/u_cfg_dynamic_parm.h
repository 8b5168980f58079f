#pragma once
#include <QDialog>

// Velocities, acceleration and deceleration of one axis.
class Tf_cfg_dynamic_parm : public QDialog {
    Q_OBJECT
public:
    explicit Tf_cfg_dynamic_parm(QWidget *parent = nullptr);
};

extern Tf_cfg_dynamic_parm *f_cfg_dynamic_parm;
