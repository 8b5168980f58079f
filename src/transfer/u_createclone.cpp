#include "transfer/u_createclone.h"

Tf_mkclone *f_mkclone = nullptr;

Tf_mkclone::Tf_mkclone(QWidget *parent) : QDialog(parent) {
    setObjectName("f_mkclone");
    setWindowTitle("Create-Clone-CFG");
}
