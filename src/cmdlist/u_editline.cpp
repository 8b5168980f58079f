#include "cmdlist/u_editline.h"

Tf_editline *f_editline = nullptr;

Tf_editline::Tf_editline(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editline");
    setWindowTitle("Edit-Line");
}
