#include "tableau/u_editbutton.h"

Tf_editbutton *f_editbutton = nullptr;

Tf_editbutton::Tf_editbutton(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editbutton");
    setWindowTitle("Edit-Button");
}
