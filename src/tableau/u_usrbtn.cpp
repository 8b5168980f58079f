#include "tableau/u_usrbtn.h"

Tf_usrbtn *f_usrbtn = nullptr;

Tf_usrbtn::Tf_usrbtn(QWidget *parent) : QDialog(parent) {
    setObjectName("f_usrbtn");
    setWindowTitle("Usertableau");
}
