#include "cmdlist/u_editsc2.h"

Tf_editsc2 *f_editsc2 = nullptr;

Tf_editsc2::Tf_editsc2(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editsc2");
    setWindowTitle("Edit-Sarol2");
}
