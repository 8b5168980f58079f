#include "cmdlist/u_delay.h"

Tf_delay *f_delay = nullptr;

Tf_delay::Tf_delay(QWidget *parent) : QDialog(parent) {
    setObjectName("f_delay");
    setWindowTitle("Delay");
}
