#include "cmdlist/u_pause.h"

Tf_pause *f_pause = nullptr;

Tf_pause::Tf_pause(QWidget *parent) : QDialog(parent) {
    setObjectName("f_pause");
    setWindowTitle("Pause");
}
