#include "diag/u_handwheel.h"

Tf_handwheel *f_handwheel = nullptr;

Tf_handwheel::Tf_handwheel(QWidget *parent) : QDialog(parent) {
    setObjectName("f_handwheel");
    setWindowTitle("Handwheel Mode");
}
