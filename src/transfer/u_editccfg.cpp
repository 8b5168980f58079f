#include "transfer/u_editccfg.h"

Tf_editccfg *f_editccfg = nullptr;

Tf_editccfg::Tf_editccfg(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editccfg");
    setWindowTitle("Edit-Cfg-Line");
}
