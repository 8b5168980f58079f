#include "units/u_calc.h"

Tf_calc *f_calc = nullptr;

Tf_calc::Tf_calc(QWidget *parent) : QDialog(parent) {
    setObjectName("f_calc");
    setWindowTitle("Axis-Calculator");
}
