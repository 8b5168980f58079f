#include "units/u_chginc.h"

Tf_chginc *f_chginc = nullptr;

Tf_chginc::Tf_chginc(QWidget *parent) : QDialog(parent) {
    setObjectName("f_chginc");
    setWindowTitle("Edit-Increment");
}
