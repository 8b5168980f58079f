#include "info/u_options.h"

Tf_opt *f_opt = nullptr;

Tf_opt::Tf_opt(QWidget *parent) : QDialog(parent) {
    setObjectName("f_opt");
    setWindowTitle("Show-Options");
}
