#include "params/u_cfg_cl.h"

Tf_cfgcl *f_cfgcl = nullptr;

Tf_cfgcl::Tf_cfgcl(QWidget *parent) : QDialog(parent) {
    setObjectName("f_cfgcl");
    setWindowTitle("Closed-Loop-Parameters");
}
