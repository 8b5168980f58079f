#include "diag/u_cldiag.h"

Tf_cldiag *f_cldiag = nullptr;

Tf_cldiag::Tf_cldiag(QWidget *parent) : QDialog(parent) {
    setObjectName("f_cldiag");
    setWindowTitle("Closed-Loop-Diagnostics");
}
