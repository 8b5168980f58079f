#include "cmdlist/u_sarol.h"

Tf_sarol *f_sarol = nullptr;

Tf_sarol::Tf_sarol(QWidget *parent) : QDialog(parent) {
    setObjectName("f_sarol");
    setWindowTitle("Sarol2-Terminal");
}
