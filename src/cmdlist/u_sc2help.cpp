#include "cmdlist/u_sc2help.h"

Tf_sc2help *f_sc2help = nullptr;

Tf_sc2help::Tf_sc2help(QWidget *parent) : QDialog(parent) {
    setObjectName("f_sc2help");
    setWindowTitle("Sarol2-Help");
}
