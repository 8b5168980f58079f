#include "info/u_license.h"

Tf_license *f_license = nullptr;

Tf_license::Tf_license(QWidget *parent) : QDialog(parent) {
    setObjectName("f_license");
    setWindowTitle("GPL-License");
}
