#include "diag/u_speedmode.h"

Tf_speedmode *f_speedmode = nullptr;

Tf_speedmode::Tf_speedmode(QWidget *parent) : QDialog(parent) {
    setObjectName("f_speedmode");
    setWindowTitle("Speedmode");
}
