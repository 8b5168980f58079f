#include "params/u_cfg_uservar.h"

Tf_uservar *f_uservar = nullptr;

Tf_uservar::Tf_uservar(QWidget *parent) : QDialog(parent) {
    setObjectName("f_uservar");
    setWindowTitle("User-Variables");
}
