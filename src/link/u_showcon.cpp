#include "link/u_showcon.h"

Tf_consts *f_consts = nullptr;

Tf_consts::Tf_consts(QWidget *parent) : QDialog(parent) {
    setObjectName("f_consts");
    setWindowTitle("Connecting-Status");
}
