#include "transfer/u_dlclone.h"

Tf_dlclone *f_dlclone = nullptr;

Tf_dlclone::Tf_dlclone(QWidget *parent) : QDialog(parent) {
    setObjectName("f_dlclone");
    setWindowTitle("Download-Clone-Config");
}
