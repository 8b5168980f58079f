#include "params/u_cfg_stages.h"

Tf_stages *f_stages = nullptr;

Tf_stages::Tf_stages(QWidget *parent) : QDialog(parent) {
    setObjectName("f_stages");
    setWindowTitle("Stage-Parameters");
}
