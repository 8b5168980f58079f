#include "params/u_cfg_dynamic_parm.h"

Tf_cfg_dynamic_parm *f_cfg_dynamic_parm = nullptr;

Tf_cfg_dynamic_parm::Tf_cfg_dynamic_parm(QWidget *parent) : QDialog(parent) {
    setObjectName("f_cfg_dynamic_parm");
    setWindowTitle("Dynamic-Parameters");
}
