#include "mainwin/u_waittime.h"

Tf_waittime *f_waittime = nullptr;

Tf_waittime::Tf_waittime(QWidget *parent) : QDialog(parent) {
    setObjectName("f_waittime");
    setWindowTitle("Waiting-Period");
}
