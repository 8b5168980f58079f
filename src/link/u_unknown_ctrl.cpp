#include "link/u_unknown_ctrl.h"

Tf_unknown_ctrl *f_unknown_ctrl = nullptr;

Tf_unknown_ctrl::Tf_unknown_ctrl(QWidget *parent) : QDialog(parent) {
    setObjectName("f_unknown_ctrl");
    setWindowTitle("Unknown-Controller");
}
