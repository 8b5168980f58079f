#include "units/u_systemunit.h"

Tf_system *f_system = nullptr;

Tf_system::Tf_system(QWidget *parent) : QDialog(parent) {
    setObjectName("f_system");
    setWindowTitle("System-Units");
}
