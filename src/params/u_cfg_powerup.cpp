#include "params/u_cfg_powerup.h"

Tf_powerup *f_powerup = nullptr;

Tf_powerup::Tf_powerup(QWidget *parent) : QDialog(parent) {
    setObjectName("f_powerup");
    setWindowTitle("Power-Up");
}
