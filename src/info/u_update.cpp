#include "info/u_update.h"

Tf_update *f_update = nullptr;

Tf_update::Tf_update(QWidget *parent) : QDialog(parent) {
    setObjectName("f_update");
    setWindowTitle("Update");
}
