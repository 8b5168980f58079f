#include "info/u_about.h"

TF_about *F_about = nullptr;

TF_about::TF_about(QWidget *parent) : QDialog(parent) {
    setObjectName("F_about");
    setWindowTitle("About");
}
