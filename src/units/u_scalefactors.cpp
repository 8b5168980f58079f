#include "units/u_scalefactors.h"

Tf_scale *f_scale = nullptr;

Tf_scale::Tf_scale(QWidget *parent) : QDialog(parent) {
    setObjectName("f_scale");
    setWindowTitle("Scale-Factors");
}
